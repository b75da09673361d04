#pragma once
// Places rectangles on a fixed-size sheet in shelves (rows of rectangles of similar height),
// with a gap of `padding` pixels between them and along the sheet's edges so that filtering
// never mixes neighbours. Nothing is ever taken back.

#include <optional>
#include <vector>

namespace tovrin::fonts {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class ShelfPacker {
public:
    ShelfPacker(int width, int height, int padding);

    // Where a width x height rectangle goes; nothing when the sheet has no room for it (or
    // it is empty).
    std::optional<PixelRect> place(int width, int height);

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int next_x = 0;
    };

    bool fits(const Shelf& shelf, int width, int height) const;
    PixelRect place_on(Shelf& shelf, int width, int height);

    int width_;
    int height_;
    int padding_;
    std::vector<Shelf> shelves_;
};

} // namespace tovrin::fonts
