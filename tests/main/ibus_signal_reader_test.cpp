/*
 * Builds D-Bus signals in memory, in the form an ibus input context sends them, and checks which
 * preedit events an IbusSignalReader makes of them. open_object and close_object bracket a
 * serialized ibus object, append_text nests two such objects into a text, and preedit_update
 * follows it with a cursor and a visible flag. The order of the reads in the test matters, because
 * the reader remembers the last preedit from one signal to the next.
 */
#include "main/ibus_signal_reader.h"

#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <memory>

namespace tovrin::runner {
namespace {

// Gives back the one reference that dbus_message_new_signal returned, so a temporary Message
// passed to read() is released at the end of its statement.
struct MessageUnref {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

Message context_signal(const char* name) {
    return Message(dbus_message_new_signal("/org/freedesktop/IBus/InputContext_1",
                                           ibus_context_interface, name));
}

// An ibus object: a variant of (type name, attachments, fields...); the fields are added
// between the two calls.
void open_object(DBusMessageIter& parent, const char* signature, const char* type_name,
                 DBusMessageIter& variant, DBusMessageIter& fields) {
    // A variant declares its content type before the content is written, so the fields appended
    // later must match this signature in type and order.
    dbus_message_iter_open_container(&parent, DBUS_TYPE_VARIANT, signature, &variant);
    // libdbus wants a null signature for a struct: its field types follow from what is appended.
    dbus_message_iter_open_container(&variant, DBUS_TYPE_STRUCT, nullptr, &fields);
    dbus_message_iter_append_basic(&fields, DBUS_TYPE_STRING, &type_name);
    DBusMessageIter attachments;
    // The array stays empty, but it must still be opened and closed, or the a{sv} field would be
    // absent from the struct.
    dbus_message_iter_open_container(&fields, DBUS_TYPE_ARRAY, "{sv}", &attachments);
    dbus_message_iter_close_container(&fields, &attachments);
}

void close_object(DBusMessageIter& parent, DBusMessageIter& variant, DBusMessageIter& fields) {
    // Containers close in the reverse order of their opening: the struct, then the variant around
    // it.
    dbus_message_iter_close_container(&variant, &fields);
    dbus_message_iter_close_container(&parent, &variant);
}

// An IBusText without attributes.
void append_text(DBusMessageIter& args, const char* text) {
    DBusMessageIter variant;
    DBusMessageIter fields;
    // open_object writes the first two fields of the signature (s and a{sv}), which leaves s for
    // the text and v for the attribute list, in that order.
    open_object(args, "(sa{sv}sv)", "IBusText", variant, fields);
    dbus_message_iter_append_basic(&fields, DBUS_TYPE_STRING, &text);
    DBusMessageIter list_variant;
    DBusMessageIter list;
    open_object(fields, "(sa{sv}av)", "IBusAttrList", list_variant, list);
    DBusMessageIter attributes;
    dbus_message_iter_open_container(&list, DBUS_TYPE_ARRAY, "v", &attributes);
    dbus_message_iter_close_container(&list, &attributes);
    close_object(fields, list_variant, list);
    close_object(args, variant, fields);
}

Message preedit_update(const char* text, dbus_uint32_t cursor, bool visible) {
    Message message = context_signal("UpdatePreeditText");
    DBusMessageIter args;
    dbus_message_iter_init_append(message.get(), &args);
    append_text(args, text);
    // libdbus reads a boolean argument through a pointer to the four-byte dbus_bool_t, so the
    // address of the one-byte bool must not be passed.
    const dbus_bool_t shown = visible ? TRUE : FALSE;
    dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &cursor);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_BOOLEAN, &shown);
    return message;
}

TEST(IbusSignalReaderTest, APreeditTheEngineKeepsHiddenIsNotShownUntilItShowsIt) {
    IbusSignalReader reader;
    EXPECT_FALSE(reader.read(context_signal("ShowPreeditText").get()))
        << "nothing to show before the first preedit";

    const auto shown = reader.read(preedit_update("\xed\x95\x9c", 1, true).get()); // 한
    ASSERT_TRUE(shown && std::holds_alternative<IbusPreedit>(*shown));
    EXPECT_EQ(std::get<IbusPreedit>(*shown).text, "\xed\x95\x9c");
    // The character takes three bytes, yet the cursor stays 1 as it was sent: it is not turned
    // into a byte offset.
    EXPECT_EQ(std::get<IbusPreedit>(*shown).cursor, 1);

    // With the visible flag off the reader answers with a hide, but it keeps the new text and
    // cursor for the ShowPreeditText that follows.
    const auto hidden = reader.read(preedit_update("\xed\x95\x9c\xea\xb8\x80", 2, false).get());
    ASSERT_TRUE(hidden);
    EXPECT_TRUE(std::holds_alternative<IbusHidePreedit>(*hidden)) << "no stale text left shown";

    const auto again = reader.read(context_signal("ShowPreeditText").get());
    ASSERT_TRUE(again && std::holds_alternative<IbusPreedit>(*again));
    EXPECT_EQ(std::get<IbusPreedit>(*again).text, "\xed\x95\x9c\xea\xb8\x80")
        << "the last one sent";
    EXPECT_EQ(std::get<IbusPreedit>(*again).cursor, 2);

    const auto hide = reader.read(context_signal("HidePreeditText").get());
    EXPECT_TRUE(hide && std::holds_alternative<IbusHidePreedit>(*hide));
}

} // namespace
} // namespace tovrin::runner
