"""Reading pixels of the X screen fast enough to catch a single frame, through libX11 itself."""
import ctypes

_x = ctypes.cdll.LoadLibrary("libX11.so.6")
_x.XOpenDisplay.restype = ctypes.c_void_p
_x.XDefaultRootWindow.restype = ctypes.c_ulong
_x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x.XGetImage.restype = ctypes.c_void_p
_x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 2 + [ctypes.c_ulong, ctypes.c_int]
_x.XDestroyImage.argtypes = [ctypes.c_void_p]
_all_planes = 0xFFFFFFFF
_z_pixmap = 2


class Screen:
    def __init__(self):
        self._display = _x.XOpenDisplay(None)
        if not self._display:
            raise RuntimeError("no X display")
        self._root = _x.XDefaultRootWindow(self._display)

    def pixels(self, x, y, width, height):
        """The rectangle's pixels, row by row, 4 bytes each: blue, green, red, unused."""
        image = _x.XGetImage(self._display, self._root, x, y, width, height, _all_planes, _z_pixmap)
        data = ctypes.cast(image, ctypes.POINTER(ctypes.c_void_p))[2]  # after four ints
        pixels = ctypes.string_at(data, width * height * 4)
        _x.XDestroyImage(image)
        return pixels
