#pragma once

#include "doc/tab_list.h"

#include <string>

namespace tovrin::app {

// Whether closing the tab would lose work: a dirty document that has a file or some text.
// An untitled, empty document is never asked about.
bool needs_saving(const Tab& tab);

// "*" when the current tab needs saving, its title, " - Tovrin Notepad".
std::string window_title(const Tab& current);

} // namespace tovrin::app
