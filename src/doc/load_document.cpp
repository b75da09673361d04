/*
 * Reads a whole file, decodes it and binds the document to its path, or passes on the read's error
 * before any document is made.
 */
#include "doc/load_document.h"

#include "doc/document_bytes.h"
#include "platform/platform.h"

namespace tovrin::doc {

std::expected<Document, std::string> load_document(const std::filesystem::path& path,
                                                   platform::ReadProgress* progress) {
    std::expected<std::string, std::string> bytes = platform::read_file(path, progress);
    if (!bytes) {
        return std::unexpected(std::move(bytes.error()));
    }
    // Moved, so no second copy of a big file's bytes is made here.
    Document document = decode_document(std::move(*bytes));
    document.path = path;
    document.file_time = platform::last_write_time(path);
    return document;
}

} // namespace tovrin::doc
