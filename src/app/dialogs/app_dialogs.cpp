// The dialog stack and the notice in the frame: pushing, showing and answering them.

#include "app/app.h"
#include "app/app_environment.h"
#include "app/dialogs/notice.h"
#include "app/look/ui_font.h"
#include "editor/editor_state.h"
#include "ui/notice.h"

namespace tovrin::app {

void App::set_notice(std::string text) {
    notice_->set(std::move(text), now());
}

void App::push_dialog(Dialog dialog) {
    dialogs_.push(std::move(dialog));
}

void App::show_go_to_line() {
    push_dialog(go_to_line_dialog_for(tabs_.current_tab().document));
}

void App::answer_dialog(DialogAnswer answer) {
    if (dialogs_.empty()) {
        return;
    }
    // A line that does not exist keeps the question, with the error shown.
    std::optional<text::LineIndex> line;
    if (auto* go_to = std::get_if<GoToLineDialog>(&dialogs_.top());
        go_to && answer == DialogAnswer::Go) {
        line = parse_line_number(go_to->text, tabs_.current_tab().document.text().line_count());
        if (!line) {
            go_to->error_shown = true;
            go_to->focus_pending = true;
            return;
        }
    }
    const Dialog answered = dialogs_.pop();
    if (dialogs_.empty()) {
        editor_->request_focus();
    }
    if (line) {
        doc::Tab& tab = tabs_.current_tab();
        jump_to_line(tab.document, tab.view, *line);
    }
    // Cancel leaves everything as it is, which also ends a close sequence.
    if (const auto* unsaved = std::get_if<UnsavedDialog>(&answered)) {
        answer_unsaved(*unsaved, answer);
    } else if (const auto* ansi = std::get_if<AnsiLossDialog>(&answered)) {
        answer_ansi_loss(*ansi, answer);
    } else if (const auto* confirm = std::get_if<ConfirmDialog>(&answered);
               confirm && answer == DialogAnswer::Confirm) {
        start_integration_job(confirm->job);
    }
}

// A tab closed in the meantime makes the answer do nothing.
void App::answer_unsaved(const UnsavedDialog& dialog, DialogAnswer answer) {
    const std::optional<std::size_t> index = tabs_.index_of(dialog.tab_id);
    if (!index) {
        return;
    }
    const ThenCloseTab close{.tab_id = dialog.tab_id,
                             .closing_window = dialog.closing_window,
                             .closing_several = dialog.closing_several};
    if (answer == DialogAnswer::Save) {
        save_checked(*index, false, close);
    } else if (answer == DialogAnswer::DontSave) {
        run_follow_up(close);
    }
}

void App::answer_ansi_loss(const AnsiLossDialog& dialog, DialogAnswer answer) {
    const std::optional<std::size_t> index = tabs_.index_of(dialog.tab_id);
    if (!index || answer == DialogAnswer::Cancel) {
        return;
    }
    if (answer == DialogAnswer::SaveAsUtf8) {
        tabs_[*index].document.encoding = encoding::Encoding::Utf8;
    }
    save_document(*index, dialog.save_as);
}

void App::show_dialog() {
    if (dialogs_.empty()) {
        return;
    }
    if (const std::optional<DialogAnswer> answer = draw_dialog(dialogs_.top(), tabs_, *ui_font_)) {
        answer_dialog(*answer);
    }
    // Frames go on without input until the question's field has the keyboard, so that what
    // is typed next reaches it.
    const auto* go_to = dialogs_.empty() ? nullptr : std::get_if<GoToLineDialog>(&dialogs_.top());
    if (go_to && go_to->focus_pending) {
        env_->window->request_repaint();
    }
}

void App::show_notice() {
    notice_->expire(now());
    if (const auto& notice = notice_->current()) {
        ui_font_->need(notice->text);
        ui::draw_notice(notice->text);
        env_->window->request_repaint_after(notice_->time_to_end(now()));
    }
}

} // namespace tovrin::app
