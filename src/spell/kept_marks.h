#pragma once
// What a frame found in the stretches of text it asked about, kept so that the next frame takes
// it instead of reading the text again: while the shown text and the word cache stand still,
// and across one edit for the stretches whose words the edit cannot reach (those after it move
// with it). A still frame then slices, decodes and hashes nothing for spelling, and a keystroke
// reads only the rows around the edit.

#include "text/char_range.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tovrin::spell {

// One edit of the text: `removed` characters at `pos` gave way to `inserted` ones.
struct TextEdit {
    text::CharIndex pos;
    text::CharDelta removed;
    text::CharDelta inserted;
};

// The text a frame shows: a document at a revision, with the edit that took it there from the
// revision before when that is known.
struct ShownText {
    std::uint64_t document = 0;
    std::uint64_t revision = 0;
    std::optional<TextEdit> last_edit;
};

// What reading a stretch gave: the misspelled words overlapping it, and whether it held words
// the cache did not know yet.
struct StretchMarks {
    std::vector<text::CharRange> marks;
    bool unchecked = false;
};

class KeptMarks {
public:
    // Starts a frame over `shown`. The last frame's stretches stay if that frame left no word
    // unasked and showed the same document at this revision, or at the one before with
    // `shown.last_edit` further than `reach` from them (the characters read beyond a stretch).
    void begin_frame(const ShownText& shown, text::CharDelta reach);
    // What the last frame found in a row, or a margin, of exactly `range`; nothing when it
    // must be read again.
    const StretchMarks* row(text::CharRange range) const;
    const StretchMarks* margin(text::CharRange range) const;
    // What this frame found in a row or a margin.
    void record_row(text::CharRange range, StretchMarks found);
    void record_margin(text::CharRange range, bool unchecked);
    // `complete`: every word of what the frame recorded is known or on its way to a worker.
    void end_frame(bool complete);
    // The checker's answers came in, as the frame began: the last frame's stretches that held
    // unchecked words are read again.
    void answered();
    // The cache changed beyond taking new words (a word taught, the cache started over):
    // nothing found so far stands.
    void forget();

private:
    struct Stretch {
        text::CharRange range;
        bool margin = false;
        StretchMarks found;
    };
    struct Frame {
        ShownText shown;
        std::vector<Stretch> stretches;
        bool complete = false;
    };

    const Stretch* find(text::CharRange range, bool margin) const;

    Frame last_;
    Frame current_;
    // Where the next search of the last frame's stretches starts: this frame asks in the same
    // order, so the one after the last found is nearly always the next one asked for.
    mutable std::size_t next_ = 0;
};

} // namespace tovrin::spell
