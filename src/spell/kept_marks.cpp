/*
 * Carries what one frame found in its stretches of text over to the next. begin_frame turns the
 * recorded frame into the last one and drops or shifts the stretches an edit affects. Lookups then
 * read the last frame while records go into the current one, so a stretch lives on only if each
 * frame records it again.
 */
#include "spell/kept_marks.h"

#include <algorithm>

namespace tovrin::spell {
namespace {

void shift(text::CharRange& range, text::CharDelta by) {
    range = {range.start + by, range.end + by};
}

} // namespace

void KeptMarks::begin_frame(const ShownText& shown, text::CharDelta reach) {
    last_ = std::move(current_);
    current_ = Frame{.shown = shown, .stretches = {}, .complete = false};
    next_ = 0;
    // An incomplete frame saw words that no worker was given; its stretches must be read again so
    // that those words are collected once more.
    if (!last_.complete || last_.shown.document != shown.document) {
        last_.stretches.clear();
        return;
    }
    if (last_.shown.revision == shown.revision) {
        return;
    }
    // Only one edit is known, so a jump from revision 5 to 7 cannot be followed.
    if (shown.revision != last_.shown.revision + 1 || !shown.last_edit) {
        last_.stretches.clear();
        return;
    }
    // A stretch is read with `reach` characters on each side; strictly beyond that the edit
    // changes neither what is read nor whether the read stops short of the text's ends.
    const TextEdit& edit = *shown.last_edit;
    const text::CharIndex edit_end = edit.pos + edit.removed;
    const text::CharDelta moved = edit.inserted - edit.removed;
    std::erase_if(last_.stretches, [&](Stretch& stretch) {
        // With a reach of 10, a stretch ending at 40 stays for an edit at 51 but not for one at
        // 50.
        if (edit.pos - stretch.range.end > reach) {
            return false;
        }
        if (stretch.range.start - edit_end > reach) {
            // Replacing 1 character by 3 moves the stretch and its marks by 2.
            shift(stretch.range, moved);
            for (text::CharRange& mark : stretch.found.marks) {
                shift(mark, moved);
            }
            return false;
        }
        return true;
    });
}

// Searches the whole last frame once, wrapping round from next_. The pointer returned holds until
// the last frame's stretches next change.
const KeptMarks::Stretch* KeptMarks::find(text::CharRange range, bool margin) const {
    const std::size_t count = last_.stretches.size();
    for (std::size_t i = 0; i < count; ++i) {
        // next_ may equal the count after a hit on the last stretch; the remainder brings it back
        // to 0.
        const std::size_t at = (next_ + i) % count;
        const Stretch& stretch = last_.stretches[at];
        if (stretch.range == range && stretch.margin == margin) {
            next_ = at + 1;
            return &stretch;
        }
    }
    return nullptr;
}

const StretchMarks* KeptMarks::row(text::CharRange range) const {
    const Stretch* kept = find(range, false);
    return kept == nullptr ? nullptr : &kept->found;
}

const StretchMarks* KeptMarks::margin(text::CharRange range) const {
    const Stretch* kept = find(range, true);
    return kept == nullptr ? nullptr : &kept->found;
}

void KeptMarks::record_row(text::CharRange range, StretchMarks found) {
    current_.stretches.push_back({.range = range, .margin = false, .found = std::move(found)});
}

void KeptMarks::record_margin(text::CharRange range, bool unchecked) {
    current_.stretches.push_back(
        {.range = range, .margin = true, .found = {.marks = {}, .unchecked = unchecked}});
}

void KeptMarks::end_frame(bool complete) {
    current_.complete = complete;
}

void KeptMarks::answered() {
    std::erase_if(last_.stretches, [](const Stretch& stretch) { return stretch.found.unchecked; });
    next_ = 0;
}

void KeptMarks::forget() {
    last_.stretches.clear();
    current_.stretches.clear();
}

} // namespace tovrin::spell
