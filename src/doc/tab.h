#pragma once
// One tab of the window: a document and, while a big file is read on a worker, the
// receiving end of that worker's channel.

#include "doc/document.h"
#include "doc/oneshot.h"

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

namespace tovrin {

// The finished document, or the text of the read error.
using LoadResult = std::expected<Document, std::string>;
using DocumentReceiver = OneshotReceiver<LoadResult>;

struct Tab {
    Document document;
    std::optional<DocumentReceiver> loader;
    // Never reused within a process; dialogs and the session name tabs by it.
    std::uint64_t tab_id = 0;
    // The file changed on disk while the document had unsaved edits.
    bool changed_on_disk = false;
};

} // namespace tovrin
