#pragma once
// One tab of the window: a document, the editor's view of it and, while a big file is read on
// a worker, the receiving end of that worker's channel.

#include "doc/document.h"
#include "doc/tab_view.h"
#include "platform/platform.h"
#include "platform/worker.h"

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>

namespace tovrin::doc {

// The finished document, or the text of the read error.
using LoadResult = std::expected<Document, std::string>;

// A big file being read on a worker: where its result arrives and how far the read has come.
struct Loader {
    platform::Worker<LoadResult> result;
    // Counted by the worker as the bytes arrive.
    std::shared_ptr<const platform::ReadProgress> bytes_read =
        std::make_shared<platform::ReadProgress>(0);
    std::uint64_t file_size = 0;
};

struct Tab {
    Document document;
    TabView view;
    std::optional<Loader> loader;
    // Never reused within a process; dialogs and the session name tabs by it.
    std::uint64_t tab_id = 0;
    // The file changed on disk while the document had unsaved edits.
    bool changed_on_disk = false;
};

} // namespace tovrin::doc
