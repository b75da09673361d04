#include "editor/line_rows.h"

#include <algorithm>

namespace tovrin::editor {

bool LineRows::add(RowRange row) {
    rows_.push_back(row);
    if (!candidates_ || row.end < candidates_->valid_from) {
        return false;
    }
    Candidates& c = *candidates_;
    const text::CharDelta old_start = row.end - c.shift;
    const auto rest =
        std::ranges::subrange(c.rows.begin() + static_cast<std::ptrdiff_t>(c.from), c.rows.end());
    const auto found = std::ranges::lower_bound(rest, old_start, {}, &RowRange::start);
    // Rows are added in order: the candidates before this one can no longer line up.
    c.from = static_cast<std::size_t>(found - c.rows.begin());
    if (found == c.rows.end() || found->start != old_start) {
        return false;
    }
    rows_.reserve(rows_.size() + static_cast<std::size_t>(c.rows.end() - found));
    for (auto it = found; it != c.rows.end(); ++it) {
        rows_.push_back({it->start + c.shift, it->end + c.shift});
    }
    complete_ = c.reach_line_end;
    candidates_.reset();
    return true;
}

void LineRows::finish(RowRange last) {
    rows_.push_back(last);
    candidates_.reset();
    complete_ = true;
}

void LineRows::follow_edit(const LineEdit& edit) {
    // A row's break was decided by looking at most one character into the row after next, so
    // the rows from the one before the row holding the character before the edit may change.
    // When that character lies past the known rows, the last known row may change.
    const text::CharDelta before_edit =
        std::max(edit.column - text::CharDelta(1), text::CharDelta(0));
    std::size_t held = rows_.size();
    if (complete_ || before_edit < frontier()) {
        const auto holding = std::ranges::upper_bound(rows_, before_edit, {}, &RowRange::start);
        held = static_cast<std::size_t>(holding - rows_.begin()) - 1;
    }
    const std::size_t first_changed = held == 0 ? 0 : held - 1;
    const text::CharDelta shift = edit.inserted - edit.removed;
    const text::CharDelta edit_end = edit.column + edit.inserted;

    if (!candidates_) {
        if (first_changed == rows_.size()) {
            return;
        }
        // The old rows become the candidates; whichever part is smaller is copied.
        Candidates next{{}, 0, shift, edit_end, complete_};
        if (first_changed < rows_.size() / 2) {
            next.rows = std::move(rows_);
            next.from = first_changed;
            rows_.assign(next.rows.begin(),
                         next.rows.begin() + static_cast<std::ptrdiff_t>(first_changed));
        } else {
            next.rows.assign(rows_.begin() + static_cast<std::ptrdiff_t>(first_changed),
                             rows_.end());
            rows_.resize(first_changed);
        }
        candidates_ = std::move(next);
        complete_ = false;
        return;
    }
    rows_.resize(first_changed);
    if (candidates_) {
        // The text after both this edit and the earlier ones is the candidates' text, moved by
        // all their shifts together.
        text::CharDelta valid_from = candidates_->valid_from;
        if (valid_from > edit.column) {
            valid_from = valid_from >= edit.column + edit.removed ? valid_from + shift : edit_end;
        }
        candidates_->valid_from = std::max(valid_from, edit_end);
        candidates_->shift += shift;
    }
}

} // namespace tovrin::editor
