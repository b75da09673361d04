#pragma once
// Reading a tab's file again, in place of its text.

#include <expected>
#include <string>

namespace tovrin::doc {
struct Tab;
}

namespace tovrin::app {

// The tab's document becomes its file's text as it is now; the caret and the selection stay
// where they were (within the new text) and so does the view's top line. On an error the tab
// is left as it was.
std::expected<void, std::string> reload_tab(doc::Tab& tab);

} // namespace tovrin::app
