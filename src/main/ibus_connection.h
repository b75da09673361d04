#pragma once
// A connection of the window's own to the ibus daemon (libdbus) with one input context, which
// takes the composed text inline (preedit) and follows the window's focus.

#include "main/ibus_bus.h"
#include "main/ibus_signal_reader.h"

#include <memory>
#include <string>

struct DBusConnection;

namespace tovrin::runner {

class IbusConnection final : public IbusBus {
public:
    // Nothing when no daemon serves this display or it refused an input context: the window
    // then types through SDL's own text input.
    static std::unique_ptr<IbusConnection> open();

    // Takes the connection over.
    IbusConnection(DBusConnection* connection, std::string context_path);
    IbusConnection(const IbusConnection&) = delete;
    IbusConnection& operator=(const IbusConnection&) = delete;
    ~IbusConnection() override;

    bool process_key(const IbusKey& key) override;
    void set_focus(bool focused) override;
    void reset() override;
    void set_cursor_location(int x, int y, int width, int height) override;
    std::vector<IbusSignal> take_signals() override;

    // Readable when the daemon sent something: the window waits on it beside its own events.
    int file_descriptor() const;

private:
    void call(const char* method);
    void read_messages();

    DBusConnection* connection_;
    std::string context_path_;
    IbusSignalReader signal_reader_;
    std::vector<IbusSignal> signals_;
};

} // namespace tovrin::runner
