/*
 * Decodes D-Bus signals of the ibus input context into IbusSignal values. read matches the
 * signal's name, then walks its arguments with iterators: read_text opens the serialized text
 * object and, for a preedit, read_highlight opens the attribute list behind it. Types are checked
 * before values are fetched, and a mismatch in a required part gives nothing. The reader's one
 * piece of state is the last preedit, so one reader has to see the signals in the order they
 * arrive.
 */
#include "main/ibus_signal_reader.h"

#include <dbus/dbus.h>
#include <string>
#include <string_view>
#include <utility>

namespace tovrin::runner {
namespace {

// ibus serializes its objects as variants of structures that start with the type's name,
// then a dictionary of attachments, then the fields.
bool enter_object(DBusMessageIter& iter, std::string_view type_name, DBusMessageIter& fields) {
    if (dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_VARIANT) {
        return false;
    }
    DBusMessageIter object;
    // Recursing fills a separate iterator and leaves iter on the variant, so the caller can still
    // step to the argument after it.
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
    // The step before this one goes from the name to the attachments, this one to the first field.
    // An object with no fields counts as a failure, so on success fields rests on a real value.
    return dbus_message_iter_next(&fields) != 0;
}

bool next_uint32(DBusMessageIter& iter, dbus_uint32_t& value) {
    // On another type neither the iterator nor value changes, so the caller can test the same
    // argument for something else.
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
    // Returning early leaves the preedit at its defaults, where a selection_length of -1 means no
    // highlight.
    if (!enter_object(attributes_variant, "IBusAttrList", list) ||
        dbus_message_iter_get_arg_type(&list) != DBUS_TYPE_ARRAY) {
        return;
    }
    DBusMessageIter attribute_variants;
    dbus_message_iter_recurse(&list, &attribute_variants);
    constexpr dbus_uint32_t background = 3;
    // Past the last element the type is no longer a variant, which ends the loop.
    for (; dbus_message_iter_get_arg_type(&attribute_variants) == DBUS_TYPE_VARIANT;
         dbus_message_iter_next(&attribute_variants)) {
        DBusMessageIter attribute;
        dbus_uint32_t type = 0;
        dbus_uint32_t value = 0;
        dbus_uint32_t start = 0;
        dbus_uint32_t end = 0;
        // The fields must be read in this order, each call stepping to the next. A background from
        // 2 to 5 gives cursor 2 and length 3. Requiring end >= start keeps the unsigned
        // subtraction from wrapping, and the first match ends the search.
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
    // The attribute list is the field after the string; without one the text is still returned.
    if (highlight && dbus_message_iter_next(&fields)) {
        read_highlight(fields, *highlight);
    }
    // The characters belong to the message, so the caller gets a copy that can outlive it.
    return std::string(text);
}

} // namespace

std::optional<IbusSignal> IbusSignalReader::read(DBusMessage* message) {
    DBusMessageIter args;
    // ShowPreeditText and HidePreeditText are matched without this test because they read no
    // arguments.
    const bool has_args = dbus_message_iter_init(message, &args) != 0;
    if (dbus_message_is_signal(message, ibus_context_interface, "CommitText") && has_args) {
        if (auto text = read_text(args, nullptr)) {
            return IbusCommit{std::move(*text)};
        }
    } else if (dbus_message_is_signal(message, ibus_context_interface, "UpdatePreeditText") &&
               has_args) {
        IbusPreedit preedit;
        auto text = read_text(args, &preedit);
        // read_text leaves args on the text, so step past it to the caret and then the visible
        // flag. A missing caret stays 0 and a missing flag counts as visible.
        dbus_message_iter_next(&args);
        dbus_uint32_t cursor = 0;
        const bool has_cursor = next_uint32(args, cursor);
        dbus_bool_t visible = TRUE;
        if (dbus_message_iter_get_arg_type(&args) == DBUS_TYPE_BOOLEAN) {
            dbus_message_iter_get_basic(&args, &visible);
        }
        if (text) {
            // Where a stretch is highlighted, the caret is at its start.
            if (has_cursor && preedit.selection_length < 0) {
                preedit.cursor = static_cast<int>(cursor);
            }
            preedit.text = std::move(*text);
            // Stored before the visibility is tested: text that arrives hidden is what a later
            // ShowPreeditText returns.
            last_preedit_ = preedit;
            if (!visible) {
                return IbusHidePreedit{};
            }
            return preedit;
        }
    } else if (dbus_message_is_signal(message, ibus_context_interface, "ShowPreeditText")) {
        if (last_preedit_) {
            return *last_preedit_;
        }
    } else if (dbus_message_is_signal(message, ibus_context_interface, "HidePreeditText")) {
        // last_preedit_ is left alone, so the text can be shown again.
        return IbusHidePreedit{};
    } else if (dbus_message_is_signal(message, ibus_context_interface, "ForwardKeyEvent")) {
        dbus_uint32_t keysym = 0;
        dbus_uint32_t keycode = 0;
        dbus_uint32_t state = 0;
        // Fails unless the message starts with three unsigned integers, in the order symbol, code,
        // state; the signal then yields nothing.
        if (dbus_message_get_args(message, nullptr, DBUS_TYPE_UINT32, &keysym, DBUS_TYPE_UINT32,
                                  &keycode, DBUS_TYPE_UINT32, &state, DBUS_TYPE_INVALID)) {
            return IbusForwardedKey{{.keysym = keysym, .keycode = keycode, .state = state}};
        }
    }
    return std::nullopt;
}

} // namespace tovrin::runner
