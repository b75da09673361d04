#pragma once
// What stands in the editor's place while a big file is read: a spinner, the words
// "Opening a big file..." and a bar of how much of the file has been read.

namespace tovrin::ui {

// Fills the current window's remaining space, centred both ways; `read_fraction` runs from 0
// to 1.
void draw_loading_view(float read_fraction);

} // namespace tovrin::ui
