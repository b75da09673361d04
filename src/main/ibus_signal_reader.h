#pragma once
// The input context's D-Bus signals read as what the engine says, with the preedit's
// visibility followed: a preedit the engine keeps hidden is not shown, and showing it again
// brings back the last one it sent.

#include "main/ibus_keys.h"

#include <optional>

struct DBusMessage;

namespace tovrin::runner {

inline constexpr const char* ibus_context_interface = "org.freedesktop.IBus.InputContext";

class IbusSignalReader {
public:
    // Nothing for a signal the window does not act on or one it cannot read.
    std::optional<IbusSignal> read(DBusMessage* message);

private:
    std::optional<IbusPreedit> last_preedit_;
};

} // namespace tovrin::runner
