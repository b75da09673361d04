// Start-up: the tabs of the last session, back as they were left.

#include "app/app.h"
#include "doc/load_document.h"

#include <algorithm>

namespace tovrin::app {
namespace {

// The tab's document, from its unsaved text or else its file; nothing when neither is there.
std::optional<Document> restored_document(const std::filesystem::path& folder,
                                          const SessionTab& record) {
    if (record.unsaved) {
        Document doc(record.untitled_no, read_unsaved_text(folder, *record.unsaved).value_or(""));
        if (record.path) {
            doc.path = record.path;
            doc.file_time = platform::last_write_time(*record.path);
        }
        doc.mark_modified();
        return doc;
    }
    if (!record.path) {
        return std::nullopt;
    }
    auto loaded = load_document(*record.path);
    if (!loaded) {
        return std::nullopt;
    }
    return std::move(*loaded);
}

void apply_record(Document& doc, const SessionTab& record) {
    doc.encoding = record.encoding.value_or(doc.encoding);
    doc.eol = record.eol.value_or(doc.eol);
    const CharIndex end = doc.text().char_count();
    doc.anchor = std::min(CharIndex(record.anchor), end);
    doc.head = std::min(CharIndex(record.head), end);
    doc.top_line = std::min(LineIndex(record.top_line), doc.text().line_count() - LineDelta(1));
}

} // namespace

void App::restore_session() {
    const auto session = read_session(session_.folder());
    if (!session) {
        return;
    }
    // A crash during the first write must not leave the old session naming a file a new tab
    // wrote over: the new tabs' files get names the old session does not use.
    for (const SessionTab& record : session->tabs) {
        if (const auto old_id =
                record.unsaved ? tab_id_of_unsaved_text(*record.unsaved) : std::nullopt) {
            tabs_.skip_tab_ids_through(*old_id);
        }
    }
    for (const SessionTab& record : session->tabs) {
        if (auto doc = restored_document(session_.folder(), record)) {
            apply_record(*doc, record);
            tabs_.append_restored(std::move(*doc));
        }
    }
    if (!tabs_.empty()) {
        tabs_.set_current(std::min<std::uint64_t>(session->active, tabs_.size() - 1));
        editor_.request_focus();
    }
}

} // namespace tovrin::app
