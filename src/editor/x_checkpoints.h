#pragma once
// Exact x offsets along long unwrapped lines, every `spacing` characters from the line's start,
// so a position far along a line is measured from the checkpoint before it instead of from the
// line's start. Tabs make every x depend on all that comes before it; each checkpoint holds the
// x the walk from the start would reach there. A few lines are kept, and they follow edits:
// an edit keeps the checkpoints before it.

#include "text/units.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tovrin::editor {

struct CheckpointKey {
    std::uint64_t doc_id = 0;
    float font_size = 0;
    std::uint32_t tab_width = 0;
    friend bool operator==(const CheckpointKey&, const CheckpointKey&) = default;
};

class XCheckpoints {
public:
    static constexpr text::CharDelta spacing{4096};
    static constexpr std::size_t max_lines = 8;

    // xs[k] is the x offset of column (k + 1) * spacing of the line.
    struct Line {
        text::LineIndex line;
        std::vector<double> xs;
    };

    // Empties the cache when the key differs or the revision moved on without an edit to
    // follow.
    void use(const CheckpointKey& key, std::uint64_t revision);
    // After one edit that took the document from revision `from` to `to`, at `column` of
    // `line`: checkpoints past the edit go, and lines from `line` on go when the edit added or
    // removed line breaks.
    void follow_edit(const CheckpointKey& key, std::uint64_t from, std::uint64_t to,
                     text::LineIndex line, text::CharDelta column, bool within_line);
    void clear();

    // The checkpoints of a line, made empty when it is not held (the oldest line gives way).
    Line& line(text::LineIndex line);

private:
    std::optional<CheckpointKey> key_;
    std::uint64_t revision_ = 0;
    std::vector<Line> lines_;
    std::size_t next_victim_ = 0;
};

} // namespace tovrin::editor
