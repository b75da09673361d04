#pragma once
// The window's title, sent to the window only when it changes.

#include "app/window/window_port.h"
#include "doc/tab.h"

#include <string>

namespace tovrin::app {

// "*" when the current tab needs saving, its title, " - Tovrin Notepad".
std::string window_title(const doc::Tab& current);

class TitleState {
public:
    void update(WindowPort& window, const doc::Tab& current);

private:
    std::string last_sent_;
};

} // namespace tovrin::app
