/*
 * Builds the whole title afresh on each update and compares it with the last one sent, so an
 * unchanged title costs no call to the window.
 */
#include "app/window/title.h"

#include "app/files/needs_saving.h"

namespace tovrin::app {

std::string window_title(const doc::Tab& current) {
    std::string title = needs_saving(current) ? "*" : "";
    title += current.document.title();
    title += " - Tovrin Notepad";
    return title;
}

void TitleState::update(WindowPort& window, const doc::Tab& current) {
    std::string title = window_title(current);
    if (title != last_sent_) {
        window.set_title(title);
        last_sent_ = std::move(title);
    }
}

} // namespace tovrin::app
