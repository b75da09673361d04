/*
 * Lets one step of the frame claim a key press; a second equal press stays for the next call.
 */
#include "app/input_frame.h"

namespace tovrin::app {

bool InputFrame::consume_key(Key key, Modifiers modifiers) {
    for (KeyPress& press : keys) {
        if (!press.consumed && press.key == key && press.modifiers == modifiers) {
            press.consumed = true;
            return true;
        }
    }
    return false;
}

} // namespace tovrin::app
