#pragma once
// What a session write needs from the tabs, taken on the UI thread in a few microseconds:
// the records, and a copy of each text that changed since it was last written. A text copy
// shares the rope's nodes, so taking it costs nothing for any size; the worker flattens it.

#include "doc/tab_list.h"
#include "persist/session_file.h"

#include <cstdint>
#include <map>
#include <vector>

namespace tovrin::app {

// One state of a document's text: a new document or any edit gives another.
struct TextVersion {
    std::uint64_t doc_id = 0;
    std::uint64_t revision = 0;
    friend bool operator==(const TextVersion&, const TextVersion&) = default;
};

// By tab id: the unsaved texts a written session names, as they were written.
using SessionTexts = std::map<std::uint64_t, TextVersion>;

struct SessionSnapshot {
    persist::Session session;
    // Only the texts not on disk yet in the version the session names.
    std::vector<persist::UnsavedText> texts;
    // What the folder holds once this snapshot is written.
    SessionTexts named;
};

// Whether the session can hold the tab's unsaved text: it is not too long for it.
bool session_can_keep(const doc::Tab& tab);

// `keep_unsaved`: the unsaved texts are kept (the setting to restore the session is on).
// `on_disk`: the texts of the last session written.
SessionSnapshot take_session_snapshot(const doc::TabList& tabs, bool keep_unsaved,
                                      const SessionTexts& on_disk);

} // namespace tovrin::app
