/*
 * Holds checkpoints for a few lines under one key and revision. Following an edit trims them; any
 * mismatch drops them all, so stale offsets are never returned.
 */
#include "editor/x_checkpoints.h"

#include <algorithm>

namespace tovrin::editor {

void XCheckpoints::use(const CheckpointKey& key, std::uint64_t revision) {
    if (key_ != key || revision_ != revision) {
        lines_.clear();
        key_ = key;
        revision_ = revision;
    }
}

void XCheckpoints::follow_edit(const CheckpointKey& key, std::uint64_t from, std::uint64_t to,
                               text::LineIndex line, text::CharDelta column, bool within_line) {
    if (key_ != key || revision_ != from) {
        use(key, to);
        return;
    }
    revision_ = to;
    std::erase_if(lines_, [&](const Line& held) { return !within_line && held.line >= line; });
    for (Line& held : lines_) {
        if (held.line == line) {
            // The checkpoint at column c holds the width of the characters before c.
            const auto kept = static_cast<std::size_t>(column.value / spacing.value);
            held.xs.resize(std::min(held.xs.size(), kept));
        }
    }
}

void XCheckpoints::clear() {
    lines_.clear();
    // Without a key the next use cannot match, whatever revision_ still holds.
    key_.reset();
}

XCheckpoints::Line& XCheckpoints::line(text::LineIndex line) {
    const auto found = std::ranges::find(lines_, line, &Line::line);
    if (found != lines_.end()) {
        return *found;
    }
    if (lines_.size() < max_lines) {
        return lines_.emplace_back(Line{line, {}});
    }
    // Slots are replaced in rotation, so a Line reference from an earlier call may now describe
    // another line.
    Line& victim = lines_[next_victim_];
    next_victim_ = (next_victim_ + 1) % max_lines;
    victim = Line{line, {}};
    return victim;
}

} // namespace tovrin::editor
