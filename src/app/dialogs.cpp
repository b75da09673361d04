/*
 * Draws a pending modal question and translates the button chosen into a DialogAnswer, and keeps
 * the stack such questions wait on. draw_dialog picks the drawing function by the variant's type;
 * each of them fills a DialogView and passes it through show. The result is empty in a frame
 * without an answer, and drawing never touches the stack, so removing an answered question is left
 * to the caller.
 */
#include "app/dialogs.h"

#include "ui/dialog.h"

#include <array>

namespace tovrin::app {
namespace {

// Joins several lambdas into one overload set for std::visit. An alternative of Dialog that no
// lambda accepts stops the build, so a new kind of dialog can't be forgotten in draw_dialog.
template <typename... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};

// The interface font learns the characters of what it is about to show.
std::optional<std::size_t> show(const ui::DialogView& view, UiFont& font) {
    // Asked for before the draw, since the text is shown in this same frame.
    font.need(view.title);
    font.need(view.body);
    return ui::draw_dialog(view);
}

std::optional<DialogAnswer> draw_unsaved(const UnsavedDialog& dialog, const TabList& tabs,
                                         UiFont& font) {
    // The tab may be gone by now; the title is then empty, and the list isn't indexed.
    const std::optional<std::size_t> index = tabs.index_of(dialog.tab_id);
    const std::string title = index ? tabs[*index].document.title() : std::string();
    const std::string body = "\"" + title + "\" has changes that aren't saved.";
    // Saving is not offered: the tab is closed only when the user lets its changes go.
    static constexpr std::array<std::string_view, 2> buttons = {"Don't save", "Cancel"};
    // Runs parallel to `buttons`: the chosen index picks the answer, so 1 gives Cancel. Reorder
    // both together, and escape_button with them.
    static constexpr std::array<DialogAnswer, 2> answers = {DialogAnswer::DontSave,
                                                            DialogAnswer::Cancel};
    const auto chosen = show({.id = "modalunsaved",
                              .title = "Save changes?",
                              .body = body,
                              .buttons = buttons,
                              .escape_button = 1,
                              .enter_button = std::nullopt,
                              .accent_first = false,
                              .contents = {}},
                             font);
    return chosen ? std::optional(answers[*chosen]) : std::nullopt;
}

// Escape and Enter both point at the only button, so whichever index comes back means Ok.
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

// Takes the dialog as non-const because the text field works on its text and focus_pending. The
// upper limit in the body is counted from the current tab at each draw.
std::optional<DialogAnswer> draw_go_to_line(GoToLineDialog& dialog, const TabList& tabs,
                                            UiFont& font) {
    const std::string body = "Line number (1 to " +
                             std::to_string(tabs.current_tab().document.text().line_count().value) +
                             ")";
    static constexpr std::array<std::string_view, 2> buttons = {"Go", "Cancel"};
    static constexpr std::array<DialogAnswer, 2> answers = {DialogAnswer::Go, DialogAnswer::Cancel};
    constexpr std::string_view error = "That line doesn't exist.";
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
                                      // The field is drawn before the error, so its result is kept
                                      // in a variable and returned once both are drawn.
                                      const bool entered = ui::draw_text_field(
                                          "line", dialog.text, 200, dialog.focus_pending);
                                      if (dialog.error_shown) {
                                          ui::draw_error_text(error);
                                      }
                                      return entered;
                                  }},
                             font);
    return chosen ? std::optional(answers[*chosen]) : std::nullopt;
}

} // namespace

void DialogStack::push(Dialog dialog) {
    entries_.push_back(std::move(dialog));
}

// The stack must not be empty. The entry is moved out first because pop_back destroys it.
Dialog DialogStack::pop() {
    Dialog shown = std::move(entries_.back());
    entries_.pop_back();
    return shown;
}

std::optional<DialogAnswer> draw_dialog(Dialog& dialog, const TabList& tabs, UiFont& font) {
    return std::visit(
        Overloaded{[&](const UnsavedDialog& unsaved) { return draw_unsaved(unsaved, tabs, font); },
                   [&](const MessageDialog& message) { return draw_message(message, font); },
                   [&](GoToLineDialog& go_to) { return draw_go_to_line(go_to, tabs, font); }},
        dialog);
}

} // namespace tovrin::app
