/*
 * Draws the top question of the App's dialog stack and reports which answer the user gave, without
 * acting on it. draw_dialog chooses a drawing function by the variant's type; each fills a
 * DialogView, sends it through show and maps the button's index to a DialogAnswer.
 * App::show_dialog calls it with the top entry and passes an answer on to App::answer_dialog,
 * which pops the entry and carries the answer out. A question without an answer stays on the stack
 * and is drawn again in the next frame.
 */
#include "app/dialogs/dialogs.h"

#include "app/look/ui_font.h"
#include "ui/dialog.h"

#include <array>

namespace tovrin::app {
namespace {

// Gathers the call operators of several lambdas into one overload set for std::visit. An
// alternative of Dialog without a matching lambda fails to compile, so adding a type there forces
// a decision here.
template <typename... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};

// The interface font learns the characters of what it is about to show.
std::optional<std::size_t> show(const ui::DialogView& view, UiFont& font) {
    // Title and body only: text drawn through `contents`, such as the go-to-line field, has to be
    // asked for by its own function.
    font.need(view.title);
    font.need(view.body);
    return ui::draw_dialog(view);
}

std::optional<DialogAnswer> draw_unsaved(const UnsavedDialog& dialog, const doc::TabList& tabs,
                                         UiFont& font) {
    // Looked up by id at each draw, since tabs can move or close while the question waits. For a
    // closed tab the title is empty, and App::answer_unsaved then does nothing.
    const std::optional<std::size_t> index = tabs.index_of(dialog.tab_id);
    const std::string title = index ? tabs[*index].document.title() : std::string();
    const std::string body = "\"" + title + "\" has changes that aren't saved.";
    static constexpr std::array<std::string_view, 3> buttons = {"Save", "Don't save", "Cancel"};
    // Position ties an answer to its button: index 1 is "Don't save" and gives DontSave. A change
    // of order must be made in both arrays and in escape_button, which counts from 0 and so points
    // at Cancel with 2. Enter is given no button, so it can't pick Save or Don't save.
    static constexpr std::array<DialogAnswer, 3> answers = {
        DialogAnswer::Save, DialogAnswer::DontSave, DialogAnswer::Cancel};
    const auto chosen = show({.id = "modalunsaved",
                              .title = "Save changes?",
                              .body = body,
                              .buttons = buttons,
                              .escape_button = 2,
                              .enter_button = std::nullopt,
                              .accent_first = true,
                              .contents = {}},
                             font);
    return chosen ? std::optional(answers[*chosen]) : std::nullopt;
}

// With a single button the index carries no information, so any choice becomes Ok.
// App::answer_dialog does nothing for it beyond removing the entry.
std::optional<DialogAnswer> draw_message(const MessageDialog& dialog, UiFont& font) {
    static constexpr std::array<std::string_view, 1> buttons = {"OK"};
    const auto chosen = show({.id = "modalmsg",
                              .title = dialog.title,
                              .body = dialog.body,
                              .buttons = buttons,
                              .escape_button = 0,
                              .enter_button = 0,
                              .accent_first = false,
                              .contents = {}},
                             font);
    return chosen ? std::optional(DialogAnswer::Ok) : std::nullopt;
}

// Changes the dialog it draws, hence the non-const reference: the typed text and the focus request
// live in the stack entry and so last from frame to frame. The number isn't checked here;
// App::answer_dialog parses it on Go.
std::optional<DialogAnswer> draw_go_to_line(GoToLineDialog& dialog, const doc::TabList& tabs,
                                            UiFont& font) {
    // Read from the current tab at each draw, the same tab whose line count App::answer_dialog
    // checks the number against.
    const std::string body = "Line number (1 to " +
                             std::to_string(tabs.current_tab().document.text().line_count().value) +
                             ")";
    static constexpr std::array<std::string_view, 2> buttons = {"Go", "Cancel"};
    static constexpr std::array<DialogAnswer, 2> answers = {DialogAnswer::Go, DialogAnswer::Cancel};
    constexpr std::string_view error = "That line doesn't exist.";
    // The typed text isn't part of title or body, so show would not ask for its characters.
    font.need(dialog.text);
    const auto chosen = show({.id = "modalgoto",
                              .title = "Go to line",
                              .body = body,
                              .buttons = buttons,
                              .escape_button = 1,
                              .enter_button = std::nullopt,
                              .accent_first = true,
                              .contents =
                                  [&] {
                                      const bool entered = ui::draw_text_field(
                                          "line", dialog.text, 200, dialog.focus_pending);
                                      // Set by App::answer_dialog when Go came with a number it
                                      // can't use; the entry then stays on the stack with its text
                                      // and is drawn again with this message.
                                      if (dialog.error_shown) {
                                          ui::draw_error_text(error);
                                      }
                                      return entered;
                                  }},
                             font);
    return chosen ? std::optional(answers[*chosen]) : std::nullopt;
}

// Needs nothing from the dialog, as its text is fixed; tab_id and save_as matter only to
// App::answer_ansi_loss. There SaveAsUtf8 changes the document's encoding before saving, while
// SaveAsAnsi saves with the encoding as it is.
std::optional<DialogAnswer> draw_ansi_loss(UiFont& font) {
    static constexpr std::array<std::string_view, 3> buttons = {"Save as UTF-8",
                                                                "Save as ANSI anyway", "Cancel"};
    static constexpr std::array<DialogAnswer, 3> answers = {
        DialogAnswer::SaveAsUtf8, DialogAnswer::SaveAsAnsi, DialogAnswer::Cancel};
    // No key answers it: Escape must not pass for a choice about what gets lost.
    const auto chosen =
        show({.id = "modalansi",
              .title = "Some characters would be lost",
              .body = "This file is saved as ANSI, which can't store some characters in it "
                      "(they'd turn into question marks). Save it as UTF-8 instead? UTF-8 works "
                      "everywhere.",
              .buttons = buttons,
              .escape_button = std::nullopt,
              .enter_button = std::nullopt,
              .accent_first = true,
              .contents = {}},
             font);
    return chosen ? std::optional(answers[*chosen]) : std::nullopt;
}

// The system's dialog has a window of its own; this one only holds the rest of the window
// still and lets the user give up on a dialog that got lost behind other windows.
std::optional<DialogAnswer> draw_file_choice(UiFont& font) {
    static constexpr std::array<std::string_view, 1> buttons = {"Cancel"};
    const auto chosen = show({.id = "modalfile",
                              .title = "Choosing a file",
                              .body = "The file dialog is open in a window of its own.",
                              .buttons = buttons,
                              .escape_button = 0,
                              .enter_button = std::nullopt,
                              .accent_first = false,
                              .contents = {}},
                             font);
    return chosen ? std::optional(DialogAnswer::Cancel) : std::nullopt;
}

std::optional<DialogAnswer> draw_confirm(const ConfirmDialog& dialog, UiFont& font) {
    // Not static like the other button arrays: the first label belongs to this dialog. The view
    // points into confirm_label, so the dialog must outlive the draw.
    const std::array<std::string_view, 2> buttons = {dialog.confirm_label, "Cancel"};
    static constexpr std::array<DialogAnswer, 2> answers = {DialogAnswer::Confirm,
                                                            DialogAnswer::Cancel};
    const auto chosen = show({.id = "modalconfirm",
                              .title = dialog.title,
                              .body = dialog.text,
                              .buttons = buttons,
                              .escape_button = 1,
                              .enter_button = std::nullopt,
                              .accent_first = true,
                              .contents = {}},
                             font);
    return chosen ? std::optional(answers[*chosen]) : std::nullopt;
}

} // namespace

void DialogStack::push(Dialog dialog) {
    entries_.push_back(std::move(dialog));
}

// Calling it on an empty stack is undefined. The entry is returned by value so that the caller can
// act on it once it has left the stack: App::answer_dialog pops first, and a question pushed while
// answering then isn't the one removed.
Dialog DialogStack::pop() {
    Dialog shown = std::move(entries_.back());
    entries_.pop_back();
    return shown;
}

std::optional<DialogAnswer> draw_dialog(Dialog& dialog, const doc::TabList& tabs, UiFont& font) {
    return std::visit(
        Overloaded{[&](const UnsavedDialog& unsaved) { return draw_unsaved(unsaved, tabs, font); },
                   [&](const MessageDialog& message) { return draw_message(message, font); },
                   [&](GoToLineDialog& go_to) { return draw_go_to_line(go_to, tabs, font); },
                   [&](const AnsiLossDialog&) { return draw_ansi_loss(font); },
                   [&](const FileChoiceDialog&) { return draw_file_choice(font); },
                   [&](const ConfirmDialog& confirm) { return draw_confirm(confirm, font); }},
        dialog);
}

} // namespace tovrin::app
