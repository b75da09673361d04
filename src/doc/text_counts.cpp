/*
 * Answers each request for counts with as little work as it can: the stored word total when no
 * newer change is known, a recount around a single edit, or a full recount. Both recounts go
 * through count_stretches, which cuts text into stretches and counts the word starts in each.
 * Stretches lie end to end and store no positions, so a place is found by adding lengths from the
 * front, and words_ is kept equal to the sum of their counts. Characters come from the buffer's
 * totals on each call.
 */
#include "doc/text_counts.h"

#include "text/unicode.h"
#include "text/word_starts.h"

#include <numeric>

namespace tovrin::doc {
namespace {

// Five characters on two lines give 5 - 1 = 4. The line count must be at least 1, or the unsigned
// subtraction wraps.
std::uint64_t chars_without_breaks(const text::TextBuffer& text) {
    const std::uint64_t breaks = text.line_count().value - 1;
    return text.char_count().value - breaks;
}

// The start of the text counts as a space, so a word there is counted; testing it first avoids
// reading before position 0.
bool space_before(const text::TextBuffer& text, text::CharIndex pos) {
    return pos == text::CharIndex() ||
           text::unicode::is_white_space(text.char_at(pos - text::CharDelta(1)));
}

} // namespace

TextCounts count_text(const text::TextBuffer& text) {
    bool after_space = true;
    std::uint64_t words = 0;
    text.for_each_chunk(
        [&](std::string_view chunk) { words += text::count_word_starts(chunk, after_space); });
    return {chars_without_breaks(text), words};
}

TextCounts TextCountCache::counts(const Document& document) {
    const text::TextBuffer& text = document.text();
    if (doc_id_ != document.doc_id()) {
        count_all(text);
    } else if (const auto& change = document.last_change();
               change && change->revision > revision_) {
        // A change that starts from the text counted can be followed; after several, the
        // earlier ones are out of reach.
        if (change->revision == revision_ + 1) {
            // Counted at revision 7, a change to 8 is followed, but a change to 9 takes the full
            // count.
            follow(text, *change);
        } else {
            count_all(text);
        }
    }
    doc_id_ = document.doc_id();
    revision_ = document.revision();
    return {chars_without_breaks(text), words_};
}

void TextCountCache::count_all(const text::TextBuffer& text) {
    stretches_ = count_stretches(text, text::CharIndex(), text.char_count());
    words_ = std::accumulate(stretches_.begin(), stretches_.end(), std::uint64_t{0},
                             [](std::uint64_t sum, const Stretch& s) { return sum + s.words; });
}

void TextCountCache::follow(const text::TextBuffer& text, const TextChange& change) {
    // No stretches means the text counted last was empty, so there is nothing to extend.
    if (stretches_.empty()) {
        count_all(text);
        return;
    }
    // The stretches from the one holding the first changed character to the one holding the
    // first character after the change, whose word start depends on the character before it.
    const text::CharIndex old_end = change.pos + change.removed;
    std::size_t first = 0;
    std::size_t last = stretches_.size() - 1;
    bool first_found = false;
    text::CharIndex first_start;
    text::CharIndex start;
    for (std::size_t i = 0; i < stretches_.size(); ++i) {
        const text::CharIndex end = start + stretches_[i].length;
        // Text appended at the very end lies in no stretch, so the last one takes it.
        if (!first_found && (end > change.pos || i == last)) {
            first = i;
            first_start = start;
            first_found = true;
        }
        // With stretches ending at 100 and 200, removing 50 to 100 gives old_end 100, so the
        // second is recounted as well.
        if (end > old_end) {
            last = i;
            break;
        }
        start = end;
    }
    text::CharDelta length;
    for (std::size_t i = first; i <= last; ++i) {
        length += stretches_[i].length;
    }
    // From here the length is that of the new text; first_start needs no shift, as nothing before
    // the change moved.
    length += change.inserted - change.removed;
    // Short stretches take in a neighbour, so edits cannot pile up tiny ones.
    if (length.value < stretch_chars / 2) {
        if (last + 1 < stretches_.size()) {
            ++last;
            length += stretches_[last].length;
        } else if (first > 0) {
            --first;
            first_start -= stretches_[first].length;
            length += stretches_[first].length;
        }
    }
    // Must run before the erase, while the old counts are still there.
    for (std::size_t i = first; i <= last; ++i) {
        words_ -= stretches_[i].words;
    }
    const std::vector<Stretch> counted = count_stretches(text, first_start, first_start + length);
    for (const Stretch& stretch : counted) {
        words_ += stretch.words;
    }
    const auto at = stretches_.begin() + static_cast<std::ptrdiff_t>(first);
    stretches_.erase(at, stretches_.begin() + static_cast<std::ptrdiff_t>(last + 1));
    // The erase invalidated `at`, so the position is worked out again from begin().
    stretches_.insert(stretches_.begin() + static_cast<std::ptrdiff_t>(first), counted.begin(),
                      counted.end());
}

std::vector<TextCountCache::Stretch> TextCountCache::count_stretches(const text::TextBuffer& text,
                                                                     text::CharIndex start,
                                                                     text::CharIndex end) const {
    const std::int64_t length = (end - start).value;
    std::vector<Stretch> stretches;
    if (length <= 0) {
        return stretches;
    }
    // Dividing down keeps pieces at 16384 to 32767 characters, unless the whole range is shorter:
    // 40001 gives two, of 20001 and 20000.
    const std::int64_t pieces = std::max<std::int64_t>(1, length / stretch_chars);
    stretches.reserve(static_cast<std::size_t>(pieces));
    // Looking at the character before the range keeps a word that began earlier from being counted
    // again here.
    bool after_space = space_before(text, start);
    text::CharIndex from = start;
    for (std::int64_t piece = 0; piece < pieces; ++piece) {
        const text::CharDelta size(length / pieces + (piece < length % pieces ? 1 : 0));
        Stretch stretch{.length = size};
        text.for_each_chunk(from, from + size, [&](std::string_view chunk) {
            stretch.words += text::count_word_starts(chunk, after_space);
        });
        stretches.push_back(stretch);
        from += size;
    }
    return stretches;
}

} // namespace tovrin::doc
