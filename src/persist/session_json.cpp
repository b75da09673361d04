/*
 * Turns a Session into JSON text and back. Reading has the whole text parsed strictly, then checks
 * the outer object and each tab in turn; one field that does not fit gives up the entire session,
 * so a caller never gets part of one. Writing builds key-ordered JSON with the same key names, so
 * a key changed on one side must change on the other.
 */
#include "persist/session_json.h"

#include "persist/strict_json.h"
#include "platform/platform.h"

#include <limits>
#include <utility>

namespace tovrin::persist {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// The pointer leads into `object`, so it is good only while the parsed document lives. Null means
// the key is missing, which the readers below tell apart from a JSON null only where it matters.
const Json* member(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// Takes only a non-negative integer: -1, 2.0, null and a missing key all give nothing, which makes
// the key a required one.
std::optional<std::uint64_t> read_count(const Json* value) {
    if (value == nullptr || !value->is_number_unsigned()) {
        return std::nullopt;
    }
    return value->get<std::uint64_t>();
}

// A missing key and null both read as nothing; false when the value is of another kind.
bool read_optional_string(const Json* value, std::optional<std::string>& field) {
    if (value == nullptr || value->is_null()) {
        field.reset();
        return true;
    }
    if (!value->is_string()) {
        return false;
    }
    field = value->get<std::string>();
    return true;
}

// A name the build does not know is kept as the text, for the caller to judge.
template <typename Enum>
bool read_optional_name(const Json* value, std::optional<Enum>& field,
                        std::optional<Enum> (*from_name)(std::string_view),
                        std::optional<std::string>& unknown) {
    if (!read_optional_string(value, unknown)) {
        return false;
    }
    // `unknown` first holds whatever text was read and is cleared once the name is recognised. So
    // both are empty for a missing key or null, only `field` is set for a known name, and only
    // `unknown` for an unknown one.
    field = unknown ? from_name(*unknown) : std::nullopt;
    if (field) {
        unknown.reset();
    }
    return true;
}

std::optional<SessionTab> read_tab(const Json& object) {
    if (!object.is_object()) {
        return std::nullopt;
    }
    const auto untitled_no = read_count(member(object, "untitled_no"));
    const auto anchor = read_count(member(object, "anchor"));
    const auto head = read_count(member(object, "head"));
    const auto top_line = read_count(member(object, "top_line"));
    // The range check has to come before the narrowing cast below: 4294967296 would otherwise turn
    // into 0.
    if (!untitled_no || !anchor || !head || !top_line ||
        *untitled_no > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    SessionTab tab;
    tab.untitled_no = static_cast<std::uint32_t>(*untitled_no);
    tab.anchor = *anchor;
    tab.head = *head;
    tab.top_line = *top_line;
    std::optional<std::string> path;
    std::optional<std::string> unknown_encoding;
    std::optional<std::string> unknown_eol;
    // `unknown_eol` is tested last because the call just before it fills it. An unknown line
    // ending rejects the tab, while an unknown encoding passes here and is replaced below.
    if (!read_optional_string(member(object, "path"), path) ||
        !read_optional_string(member(object, "unsaved"), tab.unsaved) ||
        !read_optional_name(member(object, "encoding"), tab.encoding, encoding::encoding_from_name,
                            unknown_encoding) ||
        !read_optional_name(member(object, "eol"), tab.eol, encoding::eol_from_name, unknown_eol) ||
        unknown_eol) {
        return std::nullopt;
    }
    if (unknown_encoding) {
        tab.encoding = encoding::Encoding::Utf8;
        tab.encoding_unknown = true;
    }
    if (path) {
        tab.path = platform::path_from_text(*path);
    }
    return tab;
}

// Absence is written as an explicit null, so a tab always has the same keys; read_optional_string
// takes null back as nothing.
template <typename Value>
OrderedJson optional_value(const std::optional<Value>& value) {
    return value ? OrderedJson(*value) : OrderedJson(nullptr);
}

template <typename Enum>
OrderedJson optional_name(const std::optional<Enum>& value) {
    return value ? OrderedJson(std::string(name(*value))) : OrderedJson(nullptr);
}

} // namespace

std::optional<Session> parse_session(std::string_view text) {
    const auto document = parse_strict_json(text);
    if (!document || !document->is_object()) {
        return std::nullopt;
    }
    const Json* tabs = member(*document, "tabs");
    const auto active = read_count(member(*document, "active"));
    if (tabs == nullptr || !tabs->is_array() || !active) {
        return std::nullopt;
    }
    // `active` is passed on as read, without comparing it with the number of tabs, so a caller
    // must check it before using it as an index.
    Session session{.tabs = {}, .active = *active};
    for (const Json& entry : *tabs) {
        auto tab = read_tab(entry);
        if (!tab) {
            return std::nullopt;
        }
        session.tabs.push_back(std::move(*tab));
    }
    return session;
}

std::optional<std::string> serialise_session(const Session& session) {
    OrderedJson tabs = OrderedJson::array();
    for (const SessionTab& tab : session.tabs) {
        // One path without a Unicode form gives up the whole text, not just its tab.
        if (tab.path && !platform::path_is_unicode(*tab.path)) {
            return std::nullopt;
        }
        const std::optional<std::string> path =
            tab.path ? std::optional(platform::path_to_text(*tab.path)) : std::nullopt;
        // A braced list of pairs that each start with a string becomes a JSON object, and the
        // ordered type keeps the keys in the order given here.
        tabs.push_back(OrderedJson{{"path", optional_value(path)},
                                   {"untitled_no", tab.untitled_no},
                                   {"unsaved", optional_value(tab.unsaved)},
                                   {"encoding", optional_name(tab.encoding)},
                                   {"eol", optional_name(tab.eol)},
                                   {"anchor", tab.anchor},
                                   {"head", tab.head},
                                   {"top_line", tab.top_line}});
    }
    const OrderedJson document{{"tabs", std::move(tabs)}, {"active", session.active}};
    // Unsaved names are the program's own; should one not be UTF-8, its bad bytes become
    // U+FFFD rather than the whole session going unwritten.
    return document.dump(2, ' ', false, OrderedJson::error_handler_t::replace);
}

} // namespace tovrin::persist
