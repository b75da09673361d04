#include "app/files/reload.h"

#include "doc/load_document.h"
#include "doc/tab.h"

#include <algorithm>

namespace tovrin::app {

std::expected<void, std::string> reload_tab(doc::Tab& tab) {
    auto loaded = doc::load_document(*tab.document.path);
    if (!loaded) {
        return std::unexpected(std::move(loaded.error()));
    }
    const text::CharIndex chars = loaded->text().char_count();
    loaded->anchor = std::min(tab.document.anchor, chars);
    loaded->head = std::min(tab.document.head, chars);
    const text::LineIndex top_line = tab.view.top_line;
    tab.document = std::move(*loaded);
    tab.view = doc::TabView(tab.document);
    tab.view.top_line = top_line;
    tab.changed_on_disk = false;
    return {};
}

} // namespace tovrin::app
