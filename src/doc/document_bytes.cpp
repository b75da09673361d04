/*
 * Turns file bytes into a document and a document back into bytes, with both ways out reading the
 * same list of the rope's chunks.
 */
#include "doc/document_bytes.h"

#include "encoding/decode.h"

#include <string_view>
#include <vector>

namespace tovrin::doc {

Document decode_document(std::string bytes) {
    encoding::Decoded decoded = encoding::decode(std::move(bytes));
    // The text goes in through the constructor rather than replace, so loading leaves no undo
    // entry.
    Document document(0, std::move(decoded.text));
    document.encoding = decoded.encoding;
    document.eol = decoded.eol;
    document.invalid_bytes = decoded.invalid_bytes;
    document.mixed_eols = decoded.mixed_eols;
    return document;
}

namespace {

// Gathers views, not characters, so the list holds good just until the text changes.
std::vector<std::string_view> chunks_of(const Document& document) {
    std::vector<std::string_view> chunks;
    document.text().for_each_chunk([&](std::string_view chunk) { chunks.push_back(chunk); });
    return chunks;
}

} // namespace

encoding::EncodedBytes document_bytes(const Document& document) {
    return {chunks_of(document), document.encoding, document.eol};
}

std::string encode_document(const Document& document) {
    return encode_pieces(chunks_of(document), document.encoding, document.eol);
}

} // namespace tovrin::doc
