/*
 * Collects matches as character ranges and builds the text for a replace-all. Both functions let
 * the matcher walk the text in order and work in a callback, and both turn byte offsets into
 * character indices with a cursor that only moves forward. An error from the matcher discards
 * whatever was gathered so far.
 */
#include "find/match_scan.h"

#include "text/utf8.h"

namespace tovrin::find {

// Offsets must not go backwards, since only the bytes after the previous one are counted. In
// "é=é", at(2) gives 1, and at(3) then counts just "=" and gives 2.
text::CharIndex CharCursor::at(text::ByteOffset offset) {
    char_ += text::utf8::count_chars(text_.substr(byte_.value, (offset - byte_).value));
    byte_ = offset;
    return char_;
}

std::expected<std::vector<text::CharRange>, std::string>
find_matches(Matcher& matcher, std::string_view text, std::size_t limit, SearchLimit until) {
    std::vector<text::CharRange> matches;
    CharCursor cursor(text);
    const auto searched = matcher.for_each(text, until, [&](const Match& match) {
        const ByteRange bytes = match.range();
        const text::CharIndex start = cursor.at(bytes.start);
        matches.push_back({start, cursor.at(bytes.end)});
        return matches.size() < limit;
    });
    if (!searched) {
        return std::unexpected(searched.error());
    }
    return matches;
}

std::expected<ReplaceAllPlan, std::string> plan_replace_all(Matcher& matcher, std::string_view text,
                                                            const Replacement& replacement,
                                                            SearchLimit until,
                                                            std::atomic<std::size_t>* scanned) {
    ReplaceAllPlan plan;
    CharCursor cursor(text);
    text::ByteOffset copied_to;
    const auto searched = matcher.for_each(text, until, [&](const Match& match) {
        const ByteRange bytes = match.range();
        if (plan.count == 0) {
            copied_to = bytes.start;
            plan.stretch.start = cursor.at(bytes.start);
            // The rest of the text is the size of the result when the replacement is no longer
            // than the matches, so that the text is not copied again each time it grows.
            plan.text.reserve(text.size() - bytes.start.value);
        }
        // Copies the unchanged text since the previous match, nothing for the first one. Replacing
        // "1" by "22" in "a1b1c" builds "22", then "b" and "22", for the stretch 1 to 4.
        plan.text.append(text.substr(copied_to.value, (bytes.start - copied_to).value));
        replacement.append(match, plan.text);
        copied_to = bytes.end;
        ++plan.count;
        if (scanned) {
            // Relaxed is enough because the number only shows progress and no other data is read
            // on the strength of it.
            scanned->store(bytes.end.value, std::memory_order_relaxed);
        }
        return true;
    });
    if (!searched) {
        return std::unexpected(searched.error());
    }
    if (plan.count > 0) {
        plan.stretch.end = cursor.at(copied_to);
    }
    return plan;
}

} // namespace tovrin::find
