#pragma once
// The row breaks of wrapped lines, per line, for one key: the document and its revision, the
// wrap width, the font size and the tab width. Bounded: it is emptied before a line is added
// while it holds more than max_lines lines. A line may be only partly broken (line_rows.h);
// the cache says which line still has rows to break and counts the characters read to break
// rows, so tests can tell what an edit cost.

#include "editor/line_rows.h"
#include "text/units.h"

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace tovrin::editor {

struct WrapKey {
    std::uint64_t doc_id = 0;
    std::uint64_t revision = 0;
    float wrap_width = 0;
    float font_size = 0;
    std::uint32_t tab_width = 0;
    friend bool operator==(const WrapKey&, const WrapKey&) = default;
};

class WrapCache {
public:
    static constexpr std::size_t max_lines = 20000;

    // Empties the cache when the key differs from the one it holds.
    void use_key(const WrapKey& key);
    // Moves on to `key` after one edit that took the document from revision `from` and began
    // in `line`. When the held key differs from `key` only by being at `from`, the lines
    // before `line` keep their rows, and so do the lines after it when the edit stayed inside
    // the line; the edited line is returned to follow the edit when it stayed inside it, and
    // dropped otherwise. Otherwise as use_key.
    LineRows* follow_edit(const WrapKey& key, std::uint64_t from, text::LineIndex line,
                          bool within_line);
    void clear();
    LineRows* find(text::LineIndex line);
    // The line's rows, a new line with none known yet when the cache has none.
    LineRows& line(text::LineIndex line);
    std::size_t size() const { return lines_.size(); }
    // A line whose rows are not all known, if any.
    std::optional<text::LineIndex> incomplete_line();

    void count_chars_read(std::int64_t chars) { chars_read_ += static_cast<std::uint64_t>(chars); }
    // Characters read to break rows since the cache was made.
    std::uint64_t chars_read() const { return chars_read_; }

private:
    std::optional<WrapKey> key_;
    std::unordered_map<std::uint64_t, LineRows> lines_;
    // False when every line is known to be complete.
    bool maybe_incomplete_ = false;
    std::uint64_t chars_read_ = 0;
};

} // namespace tovrin::editor
