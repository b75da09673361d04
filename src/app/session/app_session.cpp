// The App's session: at start-up the tabs of the last session, back as they were left; then
// the writes, armed by changes, done off the frame when due, and at once on the way out.

#include "app/app.h"
#include "app/app_environment.h"
#include "app/session/session_saver.h"
#include "doc/load_document.h"
#include "editor/editor_state.h"
#include "integration/product.h"
#include "persist/settings_state.h"

#include <algorithm>

namespace tovrin::app {
namespace {

// The tab's document, from its unsaved text or else its file; nothing when neither is there.
std::optional<doc::Document> restored_document(const std::filesystem::path& folder,
                                               const persist::SessionTab& record) {
    if (record.unsaved) {
        doc::Document doc(record.untitled_no,
                          persist::read_unsaved_text(folder, *record.unsaved).value_or(""));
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
    auto loaded = doc::load_document(*record.path);
    if (!loaded) {
        return std::nullopt;
    }
    return std::move(*loaded);
}

void apply_record(doc::Tab& tab, const persist::SessionTab& record) {
    doc::Document& doc = tab.document;
    doc.encoding = record.encoding.value_or(doc.encoding);
    doc.eol = record.eol.value_or(doc.eol);
    const text::CharIndex end = doc.text().char_count();
    doc.anchor = std::min(text::CharIndex(record.anchor), end);
    doc.head = std::min(text::CharIndex(record.head), end);
    tab.view.top_line =
        std::min(text::LineIndex(record.top_line), doc.text().line_count() - text::LineDelta(1));
}

} // namespace

void App::start_session() {
    if (session_->held_elsewhere()) {
        set_notice("Another " + std::string(integration::product_name) +
                   " window keeps the session, so this window's tabs won't be kept when it "
                   "closes.");
        return;
    }
    if (!session_->enabled()) {
        return;
    }
    const std::filesystem::path& folder = session_->folder();
    persist::SessionReading reading = persist::read_session(folder);
    // No new tab's text may take a name a file in the folder has: it may be the only copy of
    // a text, and a crash during the first write must not leave the old session naming a
    // file a new tab wrote over.
    for (const persist::SessionTab& record : reading.session.tabs) {
        if (const auto old_id =
                record.unsaved ? persist::tab_id_of_unsaved_text(*record.unsaved) : std::nullopt) {
            tabs_.skip_tab_ids_through(*old_id);
        }
    }
    if (const auto highest = persist::highest_unsaved_text_id(folder)) {
        tabs_.skip_tab_ids_through(*highest);
    }
    if (reading.state == persist::SessionFileState::Damaged) {
        if (persist::keep_damaged_session(folder)) {
            set_notice("The last session couldn't be read. It was kept as session.json.invalid, "
                       "with its unsaved texts.");
        } else {
            session_->stop_writing();
            set_notice("The last session couldn't be read or set aside, so this window's tabs "
                       "won't be kept.");
        }
        return;
    }
    session_->adopt(unsaved_names(reading.session));
    if (settings_->live.restore_session) {
        restore_tabs(reading.session);
    }
}

void App::restore_tabs(const persist::Session& session) {
    bool encoding_unknown = false;
    for (const persist::SessionTab& record : session.tabs) {
        if (auto doc = restored_document(session_->folder(), record)) {
            apply_record(tabs_.append_restored(std::move(*doc)), record);
            encoding_unknown = encoding_unknown || record.encoding_unknown;
        }
    }
    if (!tabs_.empty()) {
        tabs_.set_current(std::min<std::uint64_t>(session.active, tabs_.size() - 1));
        editor_->request_focus();
    }
    if (encoding_unknown) {
        set_notice("A restored tab had an encoding this version doesn't know, so it was opened "
                   "as UTF-8.");
    }
}

void App::arm_session_save() {
    session_->arm(now());
}

void App::save_session_when_due() {
    session_->arm_on_text_change(tabs_, now());
    session_->run_frame_step(tabs_, settings_->live.restore_session, now(), *env_->window);
}

bool App::write_session() {
    return session_->write_now(tabs_, settings_->live.restore_session);
}

} // namespace tovrin::app
