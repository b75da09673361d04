#include "fonts/shelf_packer.h"

#include <algorithm>

namespace tovrin::fonts {

ShelfPacker::ShelfPacker(int width, int height, int padding)
    : width_(width), height_(height), padding_(padding) {}

bool ShelfPacker::fits(const Shelf& shelf, int width, int height) const {
    return height <= shelf.height && shelf.next_x + width + padding_ <= width_;
}

PixelRect ShelfPacker::place_on(Shelf& shelf, int width, int height) {
    const PixelRect rect{shelf.next_x, shelf.y, width, height};
    shelf.next_x += width + padding_;
    return rect;
}

// A shelf is reused for rectangles up to a quarter (at least two pixels) lower than it, so
// that small glyphs do not waste tall shelves while the sheet still has room for new ones;
// once it has none, any shelf with room will do.
std::optional<PixelRect> ShelfPacker::place(int width, int height) {
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    Shelf* loose = nullptr;
    for (Shelf& shelf : shelves_) {
        if (!fits(shelf, width, height)) {
            continue;
        }
        if (shelf.height - height <= std::max(2, shelf.height / 4)) {
            return place_on(shelf, width, height);
        }
        if (loose == nullptr || shelf.height < loose->height) {
            loose = &shelf;
        }
    }
    const int top =
        shelves_.empty() ? padding_ : shelves_.back().y + shelves_.back().height + padding_;
    if (top + height + padding_ <= height_ && padding_ + width + padding_ <= width_) {
        shelves_.push_back({top, height, padding_});
        return place_on(shelves_.back(), width, height);
    }
    if (loose != nullptr) {
        return place_on(*loose, width, height);
    }
    return std::nullopt;
}

} // namespace tovrin::fonts
