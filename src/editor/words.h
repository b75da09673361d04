#pragma once
// Words for caret movement and double clicks: characters fall into three classes (word
// characters, whitespace, punctuation), and a word is a run of one class that never crosses
// a line feed.

#include "editor/selection_gesture.h"
#include "text/text_buffer.h"

#include <cstdint>

namespace tovrin::editor {

enum class CharClass : std::uint8_t { Word, Whitespace, Punctuation };

// Word characters are letters, digits and '_'.
CharClass char_class(char32_t c);

// Past the run at p and the blanks after it; a line feed at p is a step of its own.
text::CharIndex word_right(const text::TextBuffer& text, text::CharIndex p);
// Back over blanks, then to the start of the run before them; a line feed just before p is a
// step of its own.
text::CharIndex word_left(const text::TextBuffer& text, text::CharIndex p);
// The run around p (or around the character before p at the end of the text or of a line);
// empty at p on an empty line.
text::CharRange word_at(const text::TextBuffer& text, text::CharIndex p);

} // namespace tovrin::editor
