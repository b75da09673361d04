#pragma once
// Where the first window goes and how big it is: the size asked for, made smaller where the
// screen's work area (less the window's frame) has no room for it, and centred there.

namespace tovrin::runner {

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The frame the window system draws around the window's inner area.
struct FrameSizes {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

struct WindowFit {
    ScreenRect inner;    // the window's inner area on the screen
    bool placed = false; // false: the work area is unknown, and so is the place
    int min_width = 0;   // never more than the inner size
    int min_height = 0;
    friend bool operator==(const WindowFit&, const WindowFit&) = default;
};

// All in the window system's units. A frame or a work area that is unknown is zero sized.
WindowFit fit_window(int width, int height, int min_width, int min_height, ScreenRect work_area,
                     FrameSizes frame);

} // namespace tovrin::runner
