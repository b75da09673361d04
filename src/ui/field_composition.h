#pragma once
// The input method's composition in the toolkit's text field that has the keyboard: the
// toolkit's fields show none of it themselves.

#include <optional>
#include <string_view>

namespace tovrin::ui {

// The caret line of the text field that has the keyboard, in the toolkit's pixels.
struct FieldCaret {
    float x = 0;
    float top = 0;
    float height = 0;
};

// Where the caret of the field that has the keyboard was drawn this frame; nothing while no
// field has it.
std::optional<FieldCaret> field_caret();

// Draws the composition at the caret over the field, on the field's background and
// underlined, in front of every window.
void show_field_composition(FieldCaret caret, std::string_view text);

} // namespace tovrin::ui
