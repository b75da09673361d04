#pragma once
// What the menu bar keeps between frames beyond what the toolkit keeps about its popups:
// whether a menu is open, whether the editor had the keyboard when it opened, and a lone Alt
// press on its way to opening the bar.

#include "input/input_frame.h"
#include "ui/menu_bar.h"

namespace tovrin::app {

class MenuState {
public:
    // Before the shortcuts, which consume presses: Alt pressed and released with nothing in
    // between opens the first menu or closes the open one; Escape closes an open menu and Enter
    // clicks its item under the keyboard, both taken out of the frame so that nothing else
    // sees them. Nothing opens while `blocked`.
    void follow_keys(input::InputFrame& input, bool blocked);
    ui::MenuBarRequest request() const { return request_; }

    // After the bar was drawn. Says whether a menu has just closed that opened while the
    // editor had the keyboard, so that the editor takes it back.
    bool follow_bar(bool open_now, bool editor_focused);
    bool open() const { return open_; }

private:
    bool open_ = false;
    bool editor_had_focus_ = false;
    bool alt_alone_ = false;
    ui::MenuBarRequest request_;
};

} // namespace tovrin::app
