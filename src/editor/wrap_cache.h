#pragma once
// The row breaks of wrapped lines, per line, for one key: the document and its revision, the
// wrap width, the font size and the tab width. Bounded: it is emptied before a line is added
// while it holds more than max_lines lines.

#include "text/units.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tovrin::editor {

// One row of a line: character offsets from the line's start, end exclusive.
struct RowRange {
    CharDelta start;
    CharDelta end;
    friend bool operator==(const RowRange&, const RowRange&) = default;
};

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
    // the line; the edited line's old rows are taken out and returned for re-breaking when
    // the edit stayed inside it. Otherwise as use_key.
    std::optional<std::vector<RowRange>> follow_edit(const WrapKey& key, std::uint64_t from,
                                                     LineIndex line, bool within_line);
    void clear();
    const std::vector<RowRange>* find(LineIndex line) const;
    const std::vector<RowRange>& insert(LineIndex line, std::vector<RowRange> rows);
    std::size_t size() const { return lines_.size(); }

private:
    std::optional<WrapKey> key_;
    std::unordered_map<std::uint64_t, std::vector<RowRange>> lines_;
};

} // namespace tovrin::editor
