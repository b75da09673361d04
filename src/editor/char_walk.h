#pragma once
// Walking the characters of a stretch of text in order without copying it, stopping when the
// visitor says so. Long stretches are read a window at a time, so stopping early costs only
// what was read.

#include "text/text_buffer.h"

#include <functional>

namespace tovrin::editor {

// Calls visit with each character of [start, end) and its position, until it returns false.
// Returns the position where the walk stopped: the character that returned false, or end.
CharIndex walk_chars(const TextBuffer& text, CharIndex start, CharIndex end,
                     const std::function<bool(char32_t c, CharIndex at)>& visit);

} // namespace tovrin::editor
