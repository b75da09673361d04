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
