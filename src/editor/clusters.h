#pragma once
// A character with the marks after it (see unicode::is_combining) is one place for the caret:
// the caret stops before it or after its last mark, never in between.

#include "text/text_buffer.h"

namespace tovrin::editor {

// `at`, moved back onto the character that the marks at it belong to.
CharIndex cluster_start(const TextBuffer& text, CharIndex at);
// `at`, moved forward over the marks at it.
CharIndex cluster_end(const TextBuffer& text, CharIndex at);
// The caret stops one place to the right and to the left of `at`, within the text.
CharIndex next_caret_stop(const TextBuffer& text, CharIndex at);
CharIndex previous_caret_stop(const TextBuffer& text, CharIndex at);

} // namespace tovrin::editor
