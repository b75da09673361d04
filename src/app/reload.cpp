/*
 * Swaps a tab's document for a fresh read of its file, keeping scroll position and selection; a
 * failed read leaves the old document in place.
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
    loaded->top_line = tab.document.top_line;
    // The new text may be shorter: an anchor at 120 becomes 80 when only 80 characters are left.
    loaded->anchor = std::min(tab.document.anchor, chars);
    loaded->head = std::min(tab.document.head, chars);
    tab.document = std::move(*loaded);
    tab.changed_on_disk = false;
}

} // namespace tovrin::app
