#include "doc/document_bytes.h"

#include "encoding/decode.h"
#include "encoding/encode.h"

namespace tovrin {

Document decode_document(std::string bytes) {
    Decoded decoded = decode(std::move(bytes));
    Document document(0, std::move(decoded.text));
    document.encoding = decoded.encoding;
    document.eol = decoded.eol;
    document.invalid_bytes = decoded.invalid_bytes;
    return document;
}

std::string encode_document(const Document& document) {
    const TextBuffer& text = document.text();
    Encoder encoder(document.encoding, document.eol);
    // The rope counts other breaks than LF as well, so this bounds the LFs from above.
    encoder.reserve(text.byte_count() - ByteOffset(), text.line_count() - LineIndex(1));
    text.for_each_chunk([&](std::string_view chunk) { encoder.append(chunk); });
    return std::move(encoder).finish();
}

} // namespace tovrin
