#pragma once
// A character with the marks after it (see text::unicode::is_combining) is one place for the caret:
// the caret stops before it or after its last mark, never in between.

#include "text/text_buffer.h"

namespace tovrin::editor {

// `at`, moved back onto the character that the marks at it belong to.
text::CharIndex cluster_start(const text::TextBuffer& text, text::CharIndex at);
// `at`, moved forward over the marks at it.
text::CharIndex cluster_end(const text::TextBuffer& text, text::CharIndex at);
// The caret stops one place to the right and to the left of `at`, within the text.
text::CharIndex next_caret_stop(const text::TextBuffer& text, text::CharIndex at);
text::CharIndex previous_caret_stop(const text::TextBuffer& text, text::CharIndex at);

} // namespace tovrin::editor
