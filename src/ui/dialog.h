#pragma once
// The common form of the window's modal dialogs: centred over the window with a dimmed
// backdrop, 420 points wide, a title, the body and a row of buttons.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace tovrin::ui {

struct DialogView {
    std::string_view id;
    std::string_view title;
    std::string_view body;
    std::span<const std::string_view> buttons; // their labels, left to right
    // The button that Escape and Enter stand for, where they stand for one.
    std::optional<std::size_t> escape_button;
    std::optional<std::size_t> enter_button;
    // The first button is filled with the accent colour.
    bool accent_first = false;
    // Drawn below the body; returns true when it chose the first button itself (Enter in a
    // text field).
    std::function<bool()> contents;
};

// Draws the dialog and returns the index of the button chosen in this frame, by a click or
// by its key. The dialog stays open until a button is chosen; clicks outside it do nothing.
std::optional<std::size_t> draw_dialog(const DialogView& view);

// A one-line text field `width` points wide that asks for the keyboard, with its text
// selected, while `focus_pending` is set, and clears it once it has the keyboard; returns true
// when Enter was pressed in it. A hint shows in the field while it is empty.
bool draw_text_field(std::string_view id, std::string& text, float width, bool& focus_pending,
                     std::string_view hint = {});

// A line of text in the error colour.
void draw_error_text(std::string_view text);

} // namespace tovrin::ui
