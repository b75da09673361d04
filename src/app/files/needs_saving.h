#pragma once

#include "doc/tab.h"

namespace tovrin::app {

// Whether closing the tab would lose work: a dirty document that has a file or some text.
// An untitled, empty document is never asked about.
bool needs_saving(const doc::Tab& tab);

} // namespace tovrin::app
