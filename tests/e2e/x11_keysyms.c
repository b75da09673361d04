/* Gives each character a key code of its own that stays mapped, so that xdotool types it with
   that code instead of lending it a spare one for a moment: a client that reads the key after
   the loan ended would see no character at all.
   Usage: x11_keysyms CODE_POINT...   (hexadecimal, e.g. 65E5) */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: x11_keysyms CODE_POINT...\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "x11_keysyms: cannot open display\n");
        return 1;
    }
    int min_code = 0;
    int max_code = 0;
    XDisplayKeycodes(display, &min_code, &max_code);
    int per_code = 0;
    KeySym* map = XGetKeyboardMapping(display, (KeyCode)min_code, max_code - min_code + 1, &per_code);
    int next = max_code;
    for (int i = 1; i < argc; ++i) {
        while (next >= min_code) {
            const KeySym* row = map + (next - min_code) * per_code;
            int unused = 1;
            for (int k = 0; k < per_code; ++k) {
                unused = unused && row[k] == NoSymbol;
            }
            if (unused) {
                break;
            }
            --next;
        }
        if (next < min_code) {
            fprintf(stderr, "x11_keysyms: no free key code left\n");
            return 1;
        }
        KeySym keysym = 0x01000000 | strtoul(argv[i], NULL, 16);
        XChangeKeyboardMapping(display, next, 1, &keysym, 1);
        --next;
    }
    XSync(display, False);
    XFree(map);
    XCloseDisplay(display);
    return 0;
}
