/*
 * Finds the ibus daemon, opens a private D-Bus connection to it and drives one input context
 * there. Key, focus and reset calls block for a reply, while the caret's position is sent without
 * one. Signals that arrive meanwhile wait in libdbus's queue until read_messages moves those of
 * this context into signals_, which take_signals empties. Everything shares the one connection,
 * closed by the destructor.
 */
#include "main/ibus_connection.h"

#include "main/ibus_address.h"
#include "platform/platform.h"

#include <cerrno>
#include <csignal>
#include <dbus/dbus.h>
#include <fstream>
#include <iterator>
#include <utility>

namespace tovrin::runner {
namespace {

constexpr const char* ibus_service = "org.freedesktop.IBus";
constexpr const char* ibus_path = "/org/freedesktop/IBus";
// Long enough for an engine on a loaded machine; a daemon that hangs stops typing no longer.
constexpr int call_timeout_ms = 3000;

// Preedit text inline and the focus followed; no surrounding text.
constexpr dbus_uint32_t capability_preedit_text = 1u << 0;
constexpr dbus_uint32_t capability_focus = 1u << 3;

std::optional<std::filesystem::path> address_file_path() {
    if (std::string file = platform::env("IBUS_ADDRESS_FILE").value_or(""); !file.empty()) {
        return std::filesystem::path(file);
    }
    std::filesystem::path config_home = platform::env("XDG_CONFIG_HOME").value_or("");
    if (config_home.empty()) {
        const std::string home = platform::env("HOME").value_or("");
        if (home.empty()) {
            return std::nullopt;
        }
        config_home = std::filesystem::path(home) / ".config";
    }
    // libdbus allocates this string, so it is released with dbus_free, after the path has been
    // built from it.
    char* machine_id = dbus_try_get_local_machine_id(nullptr);
    if (!machine_id) {
        return std::nullopt;
    }
    // Without DISPLAY the name is empty and has no colon, so the result is nothing.
    auto path = ibus_address_file(config_home, machine_id, platform::env("DISPLAY").value_or(""));
    dbus_free(machine_id);
    return path;
}

// A file a daemon that has gone left behind names no daemon.
std::optional<std::string> daemon_address() {
    // An address from the environment wins outright; no file is read and no process is checked.
    if (std::string address = platform::env("IBUS_ADDRESS").value_or(""); !address.empty()) {
        return address;
    }
    const auto path = address_file_path();
    if (!path) {
        return std::nullopt;
    }
    // A file that cannot be opened reads as empty text, which yields no address below.
    std::ifstream in(*path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto file = read_ibus_address_file(text);
    if (!file) {
        return std::nullopt;
    }
    // Signal 0 delivers nothing and only asks whether the process exists. Just ESRCH means it is
    // gone: a refusal such as EPERM still proves a process is there. A file without a process id
    // is taken at its word.
    if (file->daemon_pid && ::kill(static_cast<pid_t>(*file->daemon_pid), 0) != 0 &&
        errno == ESRCH) {
        return std::nullopt;
    }
    return file->address;
}

struct MessageUnref {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

// Takes over the call and releases it on return. The reply is null on a timeout, a lost connection
// or an error reply, since libdbus turns error replies into the DBusError; callers need only test
// for null.
Message call_and_wait(DBusConnection* connection, Message call) {
    DBusError error;
    dbus_error_init(&error);
    Message reply(
        dbus_connection_send_with_reply_and_block(connection, call.get(), call_timeout_ms, &error));
    dbus_error_free(&error);
    return reply;
}

std::optional<std::string> create_input_context(DBusConnection* connection) {
    Message call(
        dbus_message_new_method_call(ibus_service, ibus_path, ibus_service, "CreateInputContext"));
    // libdbus takes the address of a string pointer, not the pointer itself, so the text needs a
    // variable.
    const char* client = "Tovrin Notepad";
    if (!call ||
        !dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &client, DBUS_TYPE_INVALID)) {
        return std::nullopt;
    }
    Message reply = call_and_wait(connection, std::move(call));
    const char* path = nullptr;
    if (!reply || !dbus_message_get_args(reply.get(), nullptr, DBUS_TYPE_OBJECT_PATH, &path,
                                         DBUS_TYPE_INVALID)) {
        return std::nullopt;
    }
    // path points into the reply's memory, so it is copied before the reply is released.
    return std::string(path);
}

} // namespace

std::unique_ptr<IbusConnection> IbusConnection::open() {
    const auto address = daemon_address();
    if (!address) {
        return nullptr;
    }
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* connection = dbus_connection_open_private(address->c_str(), &error);
    if (!connection) {
        dbus_error_free(&error);
        return nullptr;
    }
    // With this setting on, libdbus would end the whole process when the connection drops.
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    std::optional<std::string> path;
    // The bus accepts ordinary calls only after registration, so this comes before the input
    // context is asked for.
    if (dbus_bus_register(connection, &error)) {
        path = create_input_context(connection);
    }
    dbus_error_free(&error);
    if (!path) {
        // A private connection must be closed before its last reference is dropped. Up to here no
        // IbusConnection owns it, so it is done by hand.
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
        return nullptr;
    }
    // From here opened owns the connection, and returning nullptr below closes it through the
    // destructor.
    auto opened = std::make_unique<IbusConnection>(connection, std::move(*path));
    Message capabilities(dbus_message_new_method_call(ibus_service, opened->context_path_.c_str(),
                                                      ibus_context_interface, "SetCapabilities"));
    // Bits 0 and 3 together: 1 | 8 = 9.
    const dbus_uint32_t wanted = capability_preedit_text | capability_focus;
    if (!capabilities ||
        !dbus_message_append_args(capabilities.get(), DBUS_TYPE_UINT32, &wanted,
                                  DBUS_TYPE_INVALID) ||
        !call_and_wait(connection, std::move(capabilities))) {
        return nullptr;
    }
    return opened;
}

IbusConnection::IbusConnection(DBusConnection* connection, std::string context_path)
    : connection_(connection), context_path_(std::move(context_path)) {
    // Asks the bus for signals of this interface from this one context path.
    const std::string rule = "type='signal',interface='" + std::string(ibus_context_interface) +
                             "',path='" + context_path_ + "'";
    // With no error argument libdbus queues the request without waiting for an answer. The
    // blocking SetCapabilities call in open then sends it along.
    dbus_bus_add_match(connection_, rule.c_str(), nullptr);
}

IbusConnection::~IbusConnection() {
    dbus_connection_close(connection_);
    dbus_connection_unref(connection_);
}

bool IbusConnection::process_key(const IbusKey& key) {
    Message call(dbus_message_new_method_call(ibus_service, context_path_.c_str(),
                                              ibus_context_interface, "ProcessKeyEvent"));
    if (!call ||
        !dbus_message_append_args(call.get(), DBUS_TYPE_UINT32, &key.keysym, DBUS_TYPE_UINT32,
                                  &key.keycode, DBUS_TYPE_UINT32, &key.state, DBUS_TYPE_INVALID)) {
        return false;
    }
    // Signals that arrive before the reply are queued by libdbus, not lost.
    Message reply = call_and_wait(connection_, std::move(call));
    dbus_bool_t taken = FALSE;
    const bool answered = reply && dbus_message_get_args(reply.get(), nullptr, DBUS_TYPE_BOOLEAN,
                                                         &taken, DBUS_TYPE_INVALID);
    // Runs even when the call failed, so that signals already received reach signals_ before the
    // caller looks for them.
    read_messages();
    // A missing or malformed answer counts as a key the engine did not take.
    return answered && taken;
}

// For methods without arguments whose result does not matter: the reply is awaited, then dropped,
// and a failure goes unreported.
void IbusConnection::call(const char* method) {
    Message message(dbus_message_new_method_call(ibus_service, context_path_.c_str(),
                                                 ibus_context_interface, method));
    if (message) {
        call_and_wait(connection_, std::move(message));
    }
    read_messages();
}

void IbusConnection::set_focus(bool focused) {
    call(focused ? "FocusIn" : "FocusOut");
}

void IbusConnection::reset() {
    call("Reset");
}

void IbusConnection::set_cursor_location(int x, int y, int width, int height) {
    Message message(dbus_message_new_method_call(ibus_service, context_path_.c_str(),
                                                 ibus_context_interface, "SetCursorLocation"));
    // Fixed-width copies, because libdbus reads each argument through a pointer to exactly 32
    // bits.
    const dbus_int32_t values[4] = {x, y, width, height};
    if (!message ||
        !dbus_message_append_args(message.get(), DBUS_TYPE_INT32, &values[0], DBUS_TYPE_INT32,
                                  &values[1], DBUS_TYPE_INT32, &values[2], DBUS_TYPE_INT32,
                                  &values[3], DBUS_TYPE_INVALID)) {
        return;
    }
    dbus_message_set_no_reply(message.get(), TRUE);
    // Written with the next call or look for signals, without waiting on the daemon here.
    dbus_connection_send(connection_, message.get(), nullptr);
}

void IbusConnection::read_messages() {
    // A timeout of 0 makes one pass that sends queued messages and reads what is there, without
    // blocking.
    dbus_connection_read_write(connection_, 0);
    while (DBusMessage* received = dbus_connection_pop_message(connection_)) {
        // Popping hands over a reference, which this wrapper releases at the end of each round.
        const Message message(received);
        // Messages for other paths, such as the bus's own notices, are dropped here.
        if (dbus_message_has_path(received, context_path_.c_str())) {
            if (auto signal = signal_reader_.read(received)) {
                signals_.push_back(std::move(*signal));
            }
        }
    }
}

std::vector<IbusSignal> IbusConnection::take_signals() {
    // Reading first includes what has arrived since the last call; the exchange then leaves
    // signals_ empty, so no signal is returned twice.
    read_messages();
    return std::exchange(signals_, {});
}

int IbusConnection::file_descriptor() const {
    int fd = -1;
    // Gives -1 when libdbus has no descriptor to offer, so callers must check before waiting on
    // it.
    return dbus_connection_get_unix_fd(connection_, &fd) ? fd : -1;
}

} // namespace tovrin::runner
