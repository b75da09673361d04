#include "main/frame_damage.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace tovrin::runner {
namespace {

// Marks the tiles a changed triangle touches.
class TileGrid {
public:
    explicit TileGrid(PixelRect frame)
        : frame_(frame), columns_(tiles_across(frame.x1 - frame.x0)),
          rows_(tiles_across(frame.y1 - frame.y0)),
          marked_(static_cast<std::size_t>(columns_) * rows_, false) {}

    void mark(const PixelRect& bounds) {
        const PixelRect inside = intersection(bounds, frame_);
        if (inside.empty()) {
            return;
        }
        const int column_end = (inside.x1 - frame_.x0 + damage_tile - 1) / damage_tile;
        const int row_end = (inside.y1 - frame_.y0 + damage_tile - 1) / damage_tile;
        for (int row = (inside.y0 - frame_.y0) / damage_tile; row < row_end; ++row) {
            for (int column = (inside.x0 - frame_.x0) / damage_tile; column < column_end;
                 ++column) {
                marked_[static_cast<std::size_t>(row) * columns_ + column] = true;
            }
        }
    }

    // Runs of marked tiles in each row, each joined to the run of the same width right above.
    std::vector<PixelRect> rects() const {
        std::vector<PixelRect> found;
        std::vector<std::size_t> open; // rects that reached the row above, by index in found
        for (int row = 0; row < rows_; ++row) {
            std::vector<std::size_t> reached;
            for (int column = 0; column < columns_;) {
                if (!is_marked(row, column)) {
                    ++column;
                    continue;
                }
                const int run_start = column;
                while (column < columns_ && is_marked(row, column)) {
                    ++column;
                }
                const PixelRect run = tile_rect(run_start, row, column, row + 1);
                const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t i) {
                    return found[i].x0 == run.x0 && found[i].x1 == run.x1;
                });
                if (above != open.end()) {
                    found[*above].y1 = run.y1;
                    reached.push_back(*above);
                } else {
                    reached.push_back(found.size());
                    found.push_back(run);
                }
            }
            open = std::move(reached);
        }
        return found;
    }

private:
    static int tiles_across(int pixels) {
        return std::max(0, (pixels + damage_tile - 1) / damage_tile);
    }
    bool is_marked(int row, int column) const {
        return marked_[static_cast<std::size_t>(row) * columns_ + column];
    }
    PixelRect tile_rect(int column0, int row0, int column1, int row1) const {
        return intersection({.x0 = frame_.x0 + column0 * damage_tile,
                             .y0 = frame_.y0 + row0 * damage_tile,
                             .x1 = frame_.x0 + column1 * damage_tile,
                             .y1 = frame_.y0 + row1 * damage_tile},
                            frame_);
    }

    PixelRect frame_;
    int columns_;
    int rows_;
    std::vector<bool> marked_;
};

// Finds, for each triangle of the new frame in turn, the earliest triangle of the old frame
// with the same key that no earlier one took.
class TriangleMatcher {
public:
    explicit TriangleMatcher(std::span<const DrawnTriangle> before) {
        by_key_.reserve(before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            by_key_.push_back({before[i].key, i});
        }
        std::sort(by_key_.begin(), by_key_.end());
        next_.resize(by_key_.size());
        for (std::size_t i = 0; i < by_key_.size(); ++i) {
            next_[i] = i;
        }
    }

    // The old triangle's index, or nothing when every old one with this key is taken.
    std::optional<std::size_t> take(std::uint64_t key) {
        const auto first = std::lower_bound(by_key_.begin(), by_key_.end(),
                                            std::pair<std::uint64_t, std::size_t>{key, 0});
        if (first == by_key_.end() || first->first != key) {
            return std::nullopt;
        }
        // The first entry of a key's group keeps the position of the group's next free one.
        std::size_t& cursor = next_[static_cast<std::size_t>(first - by_key_.begin())];
        if (cursor == by_key_.size() || by_key_[cursor].first != key) {
            return std::nullopt;
        }
        return by_key_[cursor++].second;
    }

private:
    std::vector<std::pair<std::uint64_t, std::size_t>> by_key_;
    std::vector<std::size_t> next_;
};

} // namespace

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    return {.x0 = std::max(a.x0, b.x0),
            .y0 = std::max(a.y0, b.y0),
            .x1 = std::min(a.x1, b.x1),
            .y1 = std::min(a.y1, b.y1)};
}

std::vector<PixelRect> damaged_rects(std::span<const DrawnTriangle> before,
                                     std::span<const DrawnTriangle> now, PixelRect frame) {
    TileGrid grid(frame);
    TriangleMatcher matcher(before);
    std::vector<bool> kept_before(before.size(), false);
    // A pixel whose triangles all stayed keeps its colour only if they are drawn in the same
    // order: an old triangle taken out of order counts as changed.
    std::optional<std::size_t> latest_kept;
    for (const DrawnTriangle& triangle : now) {
        const std::optional<std::size_t> old = matcher.take(triangle.key);
        if (old && (!latest_kept || *old > *latest_kept)) {
            kept_before[*old] = true;
            latest_kept = old;
        } else {
            grid.mark(triangle.bounds);
        }
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (!kept_before[i]) {
            grid.mark(before[i].bounds);
        }
    }
    std::vector<PixelRect> rects = grid.rects();
    if (rects.size() > max_damage_rects) {
        PixelRect around = rects.front();
        for (const PixelRect& rect : rects) {
            around = {.x0 = std::min(around.x0, rect.x0),
                      .y0 = std::min(around.y0, rect.y0),
                      .x1 = std::max(around.x1, rect.x1),
                      .y1 = std::max(around.y1, rect.y1)};
        }
        rects.assign(1, around);
    }
    return rects;
}

} // namespace tovrin::runner
