/*
 * Replaces a tab's document with a fresh read of its file, keeping selection and top line, and
 * leaves the tab as it was when the read fails.
 */
#include "app/app.h"
#include "doc/load_document.h"

#include <algorithm>

namespace tovrin::app {

void App::reload(std::size_t index) {
    if (index >= tabs_.size() || !tabs_[index].document.path) {
        return;
    }
    Tab& tab = tabs_[index];
    auto loaded = load_document(*tab.document.path);
    if (!loaded) {
        set_notice("Couldn't reload: " + loaded.error());
        return;
    }
    const CharIndex chars = loaded->text().char_count();
    // The file may have shrunk: position 100 becomes 80 in a text of 80 characters.
    loaded->anchor = std::min(tab.document.anchor, chars);
    loaded->head = std::min(tab.document.head, chars);
    const LineIndex top_line = tab.view.top_line;
    tab.document = std::move(*loaded);
    tab.view = TabView(tab.document);
    tab.view.top_line = top_line;
    tab.changed_on_disk = false;
}

} // namespace tovrin::app
