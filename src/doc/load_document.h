#pragma once
// Reading a file into a document: the only file access of this module. Runs on worker
// threads as well as on the UI thread; it touches no shared state but the doc_id counter.

#include "doc/document.h"
#include "platform/platform.h"

#include <expected>
#include <filesystem>
#include <string>

namespace tovrin::doc {

// The decoded document bound to `path`, with the file's last-write time; the error is the
// system's message of the failed read, unchanged. The read counts its bytes into `progress`.
std::expected<Document, std::string> load_document(const std::filesystem::path& path,
                                                   platform::ReadProgress* progress = nullptr);

} // namespace tovrin::doc
