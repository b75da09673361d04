#pragma once
// The ibus input context the window talks to, as calls and the signals they and the engine
// send back. The D-Bus connection implements it; tests script it.

#include "main/ibus_keys.h"

#include <vector>

namespace tovrin::runner {

class IbusBus {
public:
    virtual ~IbusBus() = default;
    // Whether the engine took the key. Waits for the answer; what the engine said while taking
    // it is among the next signals.
    virtual bool process_key(const IbusKey& key) = 0;
    virtual void set_focus(bool focused) = 0;
    virtual void reset() = 0;
    // Where the candidate window goes: the caret's rectangle in screen pixels.
    virtual void set_cursor_location(int x, int y, int width, int height) = 0;
    // The input context's signals received since the last call, in order, without waiting.
    virtual std::vector<IbusSignal> take_signals() = 0;
};

} // namespace tovrin::runner
