#include "app/title.h"

namespace tovrin::app {

bool needs_saving(const Tab& tab) {
    const Document& doc = tab.document;
    return doc.is_dirty() && (doc.path.has_value() || doc.text().char_count() > CharIndex());
}

std::string window_title(const Tab& current) {
    std::string title = needs_saving(current) ? "*" : "";
    title += current.document.title();
    title += " - Tovrin Notepad";
    return title;
}

} // namespace tovrin::app
