/*
 * Turns the open tabs into what a session write needs: a record for each tab kept, the texts to
 * write, and the versions of all unsaved texts the records name. An unsaved text whose version is
 * already in on_disk is named but not written again. After a successful write the caller passes
 * the named versions back as on_disk for the next snapshot.
 */
#include "app/session/session_snapshot.h"

#include <algorithm>

namespace tovrin::app {
namespace {

// A file still being read has no document yet: only its path is known.
persist::SessionTab loading_record(const doc::Tab& tab) {
    persist::SessionTab record;
    record.path = tab.document.path;
    return record;
}

persist::SessionTab document_record(const doc::Document& doc, const doc::TabView& view) {
    return persist::SessionTab{.path = doc.path,
                               .untitled_no = doc.untitled_no,
                               .unsaved = std::nullopt,
                               .encoding = doc.encoding,
                               .eol = doc.eol,
                               .anchor = doc.anchor.value,
                               .head = doc.head.value,
                               .top_line = view.top_line.value};
}

// An empty tab without a path holds nothing to restore, but it is kept when it is the only tab.
bool left_out(const doc::Tab& tab, const doc::TabList& tabs) {
    return !tab.document.path && tab.document.text().char_count() == text::CharIndex() &&
           tabs.size() > 1;
}

} // namespace

bool session_can_keep(const doc::Tab& tab) {
    return tab.document.text().char_count().value <= persist::max_session_text_chars;
}

SessionSnapshot take_session_snapshot(const doc::TabList& tabs, bool keep_unsaved,
                                      const SessionTexts& on_disk) {
    SessionSnapshot snapshot;
    // The current tab's place among the tabs written; a current tab left out gives the place
    // of the next tab written after it (or the last one).
    std::optional<std::uint64_t> active;
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        const doc::Tab& tab = tabs[index];
        if (index == tabs.current_index()) {
            active = snapshot.session.tabs.size();
        }
        if (tab.loader) {
            snapshot.session.tabs.push_back(loading_record(tab));
            continue;
        }
        const doc::Document& doc = tab.document;
        if (left_out(tab, tabs) || (!keep_unsaved && !doc.path)) {
            continue;
        }
        persist::SessionTab record = document_record(doc, tab.view);
        // A text too long to keep gets no unsaved name: its tab comes back from its file, or not
        // at all if it has no path.
        if (keep_unsaved && doc.is_dirty() && session_can_keep(tab)) {
            record.unsaved = persist::unsaved_text_name(tab.tab_id);
            const TextVersion version{.doc_id = doc.doc_id(), .revision = doc.revision()};
            const auto written = on_disk.find(tab.tab_id);
            // The version includes the document's id because a reload puts another document into
            // the same tab.
            if (written == on_disk.end() || written->second != version) {
                snapshot.texts.push_back(
                    persist::UnsavedText{.name = *record.unsaved, .text = doc.text()});
            }
            snapshot.named.emplace(tab.tab_id, version);
        }
        snapshot.session.tabs.push_back(std::move(record));
    }
    const std::uint64_t written = snapshot.session.tabs.size();
    // With tabs A, B, C and an empty B current, active is 1, which is C's place once B is left
    // out. With only A and B it is also 1 and is lowered to 0, A's place. The test for zero keeps
    // the unsigned subtraction from wrapping.
    snapshot.session.active = std::min(active.value_or(0), written == 0 ? 0 : written - 1);
    return snapshot;
}

} // namespace tovrin::app
