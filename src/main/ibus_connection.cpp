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
constexpr const char* context_interface = "org.freedesktop.IBus.InputContext";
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
    char* machine_id = dbus_try_get_local_machine_id(nullptr);
    if (!machine_id) {
        return std::nullopt;
    }
    auto path = ibus_address_file(config_home, machine_id, platform::env("DISPLAY").value_or(""));
    dbus_free(machine_id);
    return path;
}

// A file a daemon that has gone left behind names no daemon.
std::optional<std::string> daemon_address() {
    if (std::string address = platform::env("IBUS_ADDRESS").value_or(""); !address.empty()) {
        return address;
    }
    const auto path = address_file_path();
    if (!path) {
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto file = read_ibus_address_file(text);
    if (!file) {
        return std::nullopt;
    }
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
    return std::string(path);
}

// ibus serializes its objects as variants of structures that start with the type's name,
// then a dictionary of attachments, then the fields.
bool enter_object(DBusMessageIter& iter, std::string_view type_name, DBusMessageIter& fields) {
    if (dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_VARIANT) {
        return false;
    }
    DBusMessageIter object;
    dbus_message_iter_recurse(&iter, &object);
    if (dbus_message_iter_get_arg_type(&object) != DBUS_TYPE_STRUCT) {
        return false;
    }
    dbus_message_iter_recurse(&object, &fields);
    if (dbus_message_iter_get_arg_type(&fields) != DBUS_TYPE_STRING) {
        return false;
    }
    const char* name = nullptr;
    dbus_message_iter_get_basic(&fields, &name);
    if (type_name != name) {
        return false;
    }
    dbus_message_iter_next(&fields); // the attachments
    return dbus_message_iter_next(&fields) != 0;
}

bool next_uint32(DBusMessageIter& iter, dbus_uint32_t& value) {
    if (dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_UINT32) {
        return false;
    }
    dbus_message_iter_get_basic(&iter, &value);
    dbus_message_iter_next(&iter);
    return true;
}

// The stretch an engine highlights in its text (the background attribute): the part being
// converted.
void read_highlight(DBusMessageIter& attributes_variant, IbusPreedit& preedit) {
    DBusMessageIter list;
    if (!enter_object(attributes_variant, "IBusAttrList", list) ||
        dbus_message_iter_get_arg_type(&list) != DBUS_TYPE_ARRAY) {
        return;
    }
    DBusMessageIter attribute_variants;
    dbus_message_iter_recurse(&list, &attribute_variants);
    constexpr dbus_uint32_t background = 3;
    for (; dbus_message_iter_get_arg_type(&attribute_variants) == DBUS_TYPE_VARIANT;
         dbus_message_iter_next(&attribute_variants)) {
        DBusMessageIter attribute;
        dbus_uint32_t type = 0;
        dbus_uint32_t value = 0;
        dbus_uint32_t start = 0;
        dbus_uint32_t end = 0;
        if (enter_object(attribute_variants, "IBusAttribute", attribute) &&
            next_uint32(attribute, type) && next_uint32(attribute, value) &&
            next_uint32(attribute, start) && next_uint32(attribute, end) && type == background &&
            end >= start) {
            preedit.cursor = static_cast<int>(start);
            preedit.selection_length = static_cast<int>(end - start);
            return;
        }
    }
}

// An IBusText's string, and its highlight when asked for.
std::optional<std::string> read_text(DBusMessageIter& iter, IbusPreedit* highlight) {
    DBusMessageIter fields;
    if (!enter_object(iter, "IBusText", fields) ||
        dbus_message_iter_get_arg_type(&fields) != DBUS_TYPE_STRING) {
        return std::nullopt;
    }
    const char* text = nullptr;
    dbus_message_iter_get_basic(&fields, &text);
    if (highlight && dbus_message_iter_next(&fields)) {
        read_highlight(fields, *highlight);
    }
    return std::string(text);
}

std::optional<IbusSignal> read_signal(DBusMessage* message) {
    DBusMessageIter args;
    const bool has_args = dbus_message_iter_init(message, &args) != 0;
    if (dbus_message_is_signal(message, context_interface, "CommitText") && has_args) {
        if (auto text = read_text(args, nullptr)) {
            return IbusCommit{std::move(*text)};
        }
    } else if (dbus_message_is_signal(message, context_interface, "UpdatePreeditText") &&
               has_args) {
        IbusPreedit preedit;
        auto text = read_text(args, &preedit);
        dbus_message_iter_next(&args);
        dbus_uint32_t cursor = 0;
        if (text && preedit.selection_length < 0 && next_uint32(args, cursor)) {
            preedit.cursor = static_cast<int>(cursor);
        }
        if (text) {
            preedit.text = std::move(*text);
            return preedit;
        }
    } else if (dbus_message_is_signal(message, context_interface, "HidePreeditText")) {
        return IbusHidePreedit{};
    } else if (dbus_message_is_signal(message, context_interface, "ForwardKeyEvent")) {
        dbus_uint32_t keysym = 0;
        dbus_uint32_t keycode = 0;
        dbus_uint32_t state = 0;
        if (dbus_message_get_args(message, nullptr, DBUS_TYPE_UINT32, &keysym, DBUS_TYPE_UINT32,
                                  &keycode, DBUS_TYPE_UINT32, &state, DBUS_TYPE_INVALID)) {
            return IbusForwardedKey{{.keysym = keysym, .keycode = keycode, .state = state}};
        }
    }
    return std::nullopt;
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
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    std::optional<std::string> path;
    if (dbus_bus_register(connection, &error)) {
        path = create_input_context(connection);
    }
    dbus_error_free(&error);
    if (!path) {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
        return nullptr;
    }
    auto opened = std::make_unique<IbusConnection>(connection, std::move(*path));
    Message capabilities(dbus_message_new_method_call(ibus_service, opened->context_path_.c_str(),
                                                      context_interface, "SetCapabilities"));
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
    const std::string rule = "type='signal',interface='" + std::string(context_interface) +
                             "',path='" + context_path_ + "'";
    dbus_bus_add_match(connection_, rule.c_str(), nullptr);
}

IbusConnection::~IbusConnection() {
    dbus_connection_close(connection_);
    dbus_connection_unref(connection_);
}

bool IbusConnection::process_key(const IbusKey& key) {
    Message call(dbus_message_new_method_call(ibus_service, context_path_.c_str(),
                                              context_interface, "ProcessKeyEvent"));
    if (!call ||
        !dbus_message_append_args(call.get(), DBUS_TYPE_UINT32, &key.keysym, DBUS_TYPE_UINT32,
                                  &key.keycode, DBUS_TYPE_UINT32, &key.state, DBUS_TYPE_INVALID)) {
        return false;
    }
    Message reply = call_and_wait(connection_, std::move(call));
    dbus_bool_t taken = FALSE;
    const bool answered = reply && dbus_message_get_args(reply.get(), nullptr, DBUS_TYPE_BOOLEAN,
                                                         &taken, DBUS_TYPE_INVALID);
    read_messages();
    return answered && taken;
}

void IbusConnection::call(const char* method) {
    Message message(dbus_message_new_method_call(ibus_service, context_path_.c_str(),
                                                 context_interface, method));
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
                                                 context_interface, "SetCursorLocation"));
    const dbus_int32_t values[4] = {x, y, width, height};
    if (!message ||
        !dbus_message_append_args(message.get(), DBUS_TYPE_INT32, &values[0], DBUS_TYPE_INT32,
                                  &values[1], DBUS_TYPE_INT32, &values[2], DBUS_TYPE_INT32,
                                  &values[3], DBUS_TYPE_INVALID)) {
        return;
    }
    dbus_message_set_no_reply(message.get(), TRUE);
    dbus_connection_send(connection_, message.get(), nullptr);
    dbus_connection_flush(connection_);
}

void IbusConnection::read_messages() {
    dbus_connection_read_write(connection_, 0);
    while (DBusMessage* received = dbus_connection_pop_message(connection_)) {
        const Message message(received);
        if (dbus_message_has_path(received, context_path_.c_str())) {
            if (auto signal = read_signal(received)) {
                signals_.push_back(std::move(*signal));
            }
        }
    }
}

std::vector<IbusSignal> IbusConnection::take_signals() {
    read_messages();
    return std::exchange(signals_, {});
}

int IbusConnection::file_descriptor() const {
    int fd = -1;
    return dbus_connection_get_unix_fd(connection_, &fd) ? fd : -1;
}

} // namespace tovrin::runner
