#pragma once
// One pending modal question on the App's dialog stack. An answer that acts on a tab names it
// by its tab_id, never by its index.

#include <cstdint>
#include <string>
#include <variant>

namespace tovrin::app {

struct UnsavedDialog {
    std::uint64_t tab_id = 0;
    bool closing_window = false;
};

struct MessageDialog {
    std::string title;
    std::string body;
};

using Dialog = std::variant<UnsavedDialog, MessageDialog>;

} // namespace tovrin::app
