// Saving documents, the Save all run, and the system file dialogs the window waits on.

#include "app/app.h"
#include "app/app_environment.h"
#include "app/files/save_names.h"
#include "app/window/close_state.h"
#include "doc/document_bytes.h"
#include "editor/editor_state.h"
#include "encoding/encode.h"
#include "persist/recent_files.h"
#include "persist/settings_state.h"
#include "platform/platform.h"

namespace tovrin::app {
namespace {

bool ansi_can_hold(const text::TextBuffer& text) {
    bool holds = true;
    text.for_each_chunk(
        [&](std::string_view chunk) { holds = holds && encoding::representable_in_ansi(chunk); });
    return holds;
}

std::optional<std::filesystem::path> folder_of(const doc::Document& document) {
    if (!document.path) {
        return std::nullopt;
    }
    return document.path->parent_path();
}

constexpr std::string_view try_save_as = "Try \"Save as\" to save it somewhere else.";

} // namespace

SaveOutcome App::save_checked(std::size_t index, bool save_as, AfterSave after) {
    if (index >= tabs_.size() || tabs_[index].loader) {
        return SaveOutcome::NotSaved;
    }
    const doc::Document& doc = tabs_[index].document;
    if (doc.encoding == encoding::Encoding::Ansi && !ansi_can_hold(doc.text())) {
        push_dialog(AnsiLossDialog{.tab_id = tabs_[index].tab_id, .save_as = save_as});
        return SaveOutcome::NotSaved;
    }
    return save_document(index, save_as, std::move(after));
}

SaveOutcome App::save_document(std::size_t index, bool save_as, AfterSave after) {
    if (index >= tabs_.size() || tabs_[index].loader) {
        return SaveOutcome::NotSaved;
    }
    const doc::Tab& tab = tabs_[index];
    if (save_as || !tab.document.path) {
        start_file_dialog({.kind = platform::FileDialogKind::Save,
                           .start_folder = folder_of(tab.document),
                           .suggested_name = suggested_file_name(tab.document),
                           .owner_window = env_->window->native_window()},
                          SaveToChosenFile{.tab_id = tab.tab_id, .after = std::move(after)});
        return SaveOutcome::Waiting;
    }
    return write_document(index, *tab.document.path, after);
}

// The bytes go through a temporary beside the target, so a failed write leaves the file as it
// was; the text in memory is never touched. They are encoded a few megabytes at a time as
// they are written, so a save needs no second copy of the text.
SaveOutcome App::write_document(std::size_t index, const std::filesystem::path& target,
                                const AfterSave& after) {
    doc::Tab& tab = tabs_[index];
    encoding::EncodedBytes bytes = document_bytes(tab.document);
    if (auto written = platform::write_owned_file(target, bytes, temporary_path_for(target));
        !written) {
        push_dialog(MessageDialog{.title = "Couldn't save the file",
                                  .body = platform::path_to_text(target) + "\n\n" +
                                          written.error() + "\n\n" + std::string(try_save_as)});
        return SaveOutcome::NotSaved;
    }
    doc::Document& doc = tab.document;
    doc.path = platform::canonical_path(target).value_or(target);
    doc.file_time = platform::last_write_time(*doc.path);
    doc.mark_saved();
    tab.changed_on_disk = false;
    persist::add_recent(settings_->live.recent, *doc.path);
    arm_session_save();
    run_follow_up(after);
    return SaveOutcome::Saved;
}

void App::run_follow_up(const AfterSave& after) {
    if (const auto* close = std::get_if<ThenCloseTab>(&after)) {
        if (const auto index = tabs_.index_of(close->tab_id)) {
            close_tab(*index);
            if (close->closing_window) {
                close_->run_sequence(tabs_, dialogs_);
            }
            if (close->closing_several) {
                close_next_tab_of_several();
            }
        }
    } else if (const auto* save_all = std::get_if<ThenSaveAll>(&after)) {
        save_all_from(save_all->next, save_all->end);
    }
}

void App::save_all() {
    save_all_from(0, tabs_.size());
}

// One dirty tab at a time: the next one follows once this one is saved, which may be in a
// later frame when a file dialog asks for its name. Anything but a save ends the run.
void App::save_all_from(std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < std::min(end, tabs_.size()); ++i) {
        if (tabs_[i].document.is_dirty()) {
            save_checked(i, false, ThenSaveAll{.next = i + 1, .end = end});
            return;
        }
    }
}

void App::show_open_dialog() {
    start_file_dialog({.kind = platform::FileDialogKind::Open,
                       .start_folder = folder_of(tabs_.current_tab().document),
                       .suggested_name = {},
                       .owner_window = env_->window->native_window()},
                      OpenChosenFiles{});
}

void App::start_file_dialog(const platform::FileDialogRequest& request,
                            std::variant<OpenChosenFiles, SaveToChosenFile> purpose) {
    // The answer may come from another thread; the window wakes to take it.
    auto dialog = env_->show_file_dialog(request, repaint_wake(*env_->window));
    push_dialog(FileChoiceDialog{.dialog = std::move(dialog), .purpose = std::move(purpose)});
}

void App::poll_file_choice() {
    auto* choice = dialogs_.empty() ? nullptr : std::get_if<FileChoiceDialog>(&dialogs_.top());
    if (!choice) {
        return;
    }
    std::optional<platform::FileDialogAnswer> answer = choice->dialog->poll();
    if (!answer) {
        return;
    }
    const auto purpose = std::move(choice->purpose);
    dialogs_.pop();
    if (dialogs_.empty()) {
        editor_->request_focus();
    }
    if (!*answer) {
        push_dialog(
            MessageDialog{.title = "Couldn't show the file dialog", .body = answer->error()});
        return;
    }
    if (std::holds_alternative<OpenChosenFiles>(purpose)) {
        for (const std::filesystem::path& file : **answer) {
            open_path(file);
        }
        return;
    }
    const auto& save = std::get<SaveToChosenFile>(purpose);
    const auto index = tabs_.index_of(save.tab_id);
    if (index && !(*answer)->empty()) {
        write_document(*index, (*answer)->front(), save.after);
    }
}

void App::keep_mine(std::size_t index) {
    doc::Tab& tab = tabs_[index];
    tab.changed_on_disk = false;
    tab.document.file_time =
        tab.document.path ? platform::last_write_time(*tab.document.path) : std::nullopt;
}

} // namespace tovrin::app
