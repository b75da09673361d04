#pragma once
// Whole-text searches: the matches as character ranges, and the text replace all puts in
// place of the stretch from the first match to the last.

#include "find/regex.h"
#include "find/replacement.h"
#include "text/char_range.h"

#include <atomic>
#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::find {

// Matches collected for highlighting and counting.
inline constexpr std::size_t match_limit = 100'000;

// Turns ascending byte offsets of one text into character indices, reading each byte once.
class CharCursor {
public:
    explicit CharCursor(std::string_view text) : text_(text) {}
    text::CharIndex at(text::ByteOffset offset);

private:
    std::string_view text_;
    text::ByteOffset byte_;
    text::CharIndex char_;
};

// At most `limit` matches of the text, in order.
std::expected<std::vector<text::CharRange>, std::string>
find_matches(Matcher& matcher, std::string_view text, std::size_t limit, SearchLimit until);

struct ReplaceAllPlan {
    // From the first match's start to the last match's end; empty when nothing matched.
    text::CharRange stretch;
    std::string text;
    std::size_t count = 0;
};

// Every match of the text replaced. `scanned` follows how far the search has come, in bytes.
std::expected<ReplaceAllPlan, std::string>
plan_replace_all(Matcher& matcher, std::string_view text, const Replacement& replacement,
                 SearchLimit until, std::atomic<std::size_t>* scanned = nullptr);

} // namespace tovrin::find
