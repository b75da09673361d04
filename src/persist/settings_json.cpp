/*
 * Reads and writes the settings record through one table that pairs each key with a pointer to its
 * member. For every key, std::visit unpacks the pointer and the member's type selects the
 * read_value or write_value overload, so neither direction names the fields itself. Reading starts
 * from the defaults, overwrites what the text holds and clamps at the end; a value that does not
 * fit rejects everything. A new setting needs an entry in the table, and a new type also needs a
 * FieldMember alternative and both overloads.
 */
#include "persist/settings_json.h"

#include "persist/strict_json.h"
#include "platform/platform.h"

#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <utility>
#include <variant>

namespace tovrin::persist {
namespace {

using Json = nlohmann::json;

using FieldMember =
    std::variant<Theme Settings::*, std::string Settings::*, float Settings::*,
                 std::uint32_t Settings::*, std::uint64_t Settings::*, std::int64_t Settings::*,
                 bool Settings::*, encoding::Encoding Settings::*,
                 std::optional<encoding::Eol> Settings::*,
                 std::vector<std::filesystem::path> Settings::*>;

// The key is the name in the file; changing it makes the old key an unknown one, which is skipped,
// so the stored value falls back to its default.
struct Field {
    std::string_view key;
    FieldMember member;
};

// File order.
const std::array<Field, 21> fields = {{
    {"theme", &Settings::theme},
    {"font", &Settings::font},
    {"font_size", &Settings::font_size},
    {"zoom", &Settings::zoom},
    {"word_wrap", &Settings::word_wrap},
    {"line_numbers", &Settings::line_numbers},
    {"status_bar", &Settings::status_bar},
    {"highlight_line", &Settings::highlight_line},
    {"show_whitespace", &Settings::show_whitespace},
    {"tab_width", &Settings::tab_width},
    {"tabs_as_spaces", &Settings::tabs_as_spaces},
    {"auto_indent", &Settings::auto_indent},
    {"caret_blink", &Settings::caret_blink},
    {"restore_session", &Settings::restore_session},
    {"check_updates", &Settings::check_updates},
    {"new_file_encoding", &Settings::new_file_encoding},
    {"new_file_eol", &Settings::new_file_eol},
    {"recent", &Settings::recent},
    {"last_update_check", &Settings::last_update_check},
    {"skipped_version", &Settings::skipped_version},
    {"spell_check", &Settings::spell_check},
}};

// --- Reading: each returns false when the value does not fit the field ----------------------

bool read_value(const Json& value, bool& field) {
    if (!value.is_boolean()) {
        return false;
    }
    field = value.get<bool>();
    return true;
}

bool read_value(const Json& value, std::string& field) {
    if (!value.is_string()) {
        return false;
    }
    field = value.get_ref<const std::string&>();
    return true;
}

template <std::integral Integer>
bool read_value(const Json& value, Integer& field) {
    // Unsigned values go first because is_number_integer is true for them as well, and reading one
    // above the signed 64-bit range as signed would make it negative. For a 32-bit field,
    // 5000000000 is refused here, -5 is refused in the signed branch, and 300.0 is a
    // floating-point number that matches neither.
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (!std::in_range<Integer>(number)) {
            return false;
        }
        field = static_cast<Integer>(number);
        return true;
    }
    if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (!std::in_range<Integer>(number)) {
            return false;
        }
        field = static_cast<Integer>(number);
        return true;
    }
    return false;
}

bool read_value(const Json& value, float& field) {
    // Integers are accepted too, so 15 and 15.0 read alike. A size of 1e39 becomes the largest
    // float here and max_font_size after clamp_settings, so an excessive size does not reject the
    // file.
    if (!value.is_number()) {
        return false;
    }
    // A double beyond float's range has no float value; the largest one stands in for it
    // until the clamp.
    constexpr double largest = std::numeric_limits<float>::max();
    field = static_cast<float>(std::clamp(value.get<double>(), -largest, largest));
    return true;
}

// `field` changes only when the name is known. The match is left to `from_name`, which is how one
// function serves each enum.
template <typename Enum>
bool read_name(const Json& value, Enum& field, std::optional<Enum> (*from_name)(std::string_view)) {
    if (!value.is_string()) {
        return false;
    }
    auto parsed = from_name(value.get_ref<const std::string&>());
    if (!parsed) {
        return false;
    }
    field = *parsed;
    return true;
}

bool read_value(const Json& value, Theme& field) {
    return read_name(value, field, theme_from_name);
}

bool read_value(const Json& value, encoding::Encoding& field) {
    return read_name(value, field, encoding::encoding_from_name);
}

bool read_value(const Json& value, std::optional<encoding::Eol>& field) {
    // Null is a value in its own right, the system's line break, and replaces whatever the
    // defaults hold; a missing key would keep them.
    if (value.is_null()) {
        field.reset();
        return true;
    }
    encoding::Eol eol{};
    if (!read_name(value, eol, encoding::eol_from_name)) {
        return false;
    }
    field = eol;
    return true;
}

bool read_value(const Json& value, std::vector<std::filesystem::path>& field) {
    if (!value.is_array()) {
        return false;
    }
    // Collected apart, so that one entry of the wrong type leaves `field` as it was.
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : value) {
        if (!entry.is_string()) {
            return false;
        }
        paths.push_back(platform::path_from_text(entry.get_ref<const std::string&>()));
    }
    field = std::move(paths);
    return true;
}

bool read_field(std::string_view key, const Json& value, Settings& settings) {
    for (const auto& field : fields) {
        // The generic lambda is compiled once for each alternative of FieldMember, so a type
        // without a read_value overload fails to build.
        if (field.key == key) {
            return std::visit([&](auto member) { return read_value(value, settings.*member); },
                              field.member);
        }
    }
    return true; // a key of another version
}

// --- Writing: each returns false when the value cannot be written as JSON -------------------

// Strings hold UTF-8 by contract; should one not, its bad bytes become U+FFFD rather than
// the whole file going unwritten.
void append_quoted(std::string& out, const std::string& text) {
    out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool write_value(std::string& out, bool value) {
    out += value ? "true" : "false";
    return true;
}

bool write_value(std::string& out, const std::string& value) {
    append_quoted(out, value);
    return true;
}

template <std::integral Integer>
bool write_value(std::string& out, Integer value) {
    // The longest 64-bit value takes 20 characters, sign included, so to_chars always has room and
    // its error code needs no check.
    std::array<char, 24> digits{};
    auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    out.append(digits.data(), end);
    return true;
}

// The shortest digits that read back as the same float, always with a decimal point.
bool write_value(std::string& out, float value) {
    // to_chars would write "inf" or "nan", neither of which is JSON.
    if (!std::isfinite(value)) {
        return false;
    }
    // Fixed form avoids exponents but can be long: the largest float has 39 digits before the
    // point, which still fits.
    std::array<char, 64> digits{};
    auto end =
        std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed)
            .ptr;
    std::string_view text(digits.data(), end);
    out += text;
    // 15.0f comes out as "15" and gets ".0" added, while 15.5f already has its point.
    if (text.find('.') == std::string_view::npos) {
        out += ".0";
    }
    return true;
}

bool write_value(std::string& out, Theme value) {
    append_quoted(out, std::string(name(value)));
    return true;
}

bool write_value(std::string& out, encoding::Encoding value) {
    append_quoted(out, std::string(name(value)));
    return true;
}

bool write_value(std::string& out, const std::optional<encoding::Eol>& value) {
    if (value) {
        append_quoted(out, std::string(name(*value)));
    } else {
        out += "null";
    }
    return true;
}

// A path that is not valid Unicode has no JSON form; it is left out of the file (the list in
// memory keeps it) rather than costing every other setting its write.
bool write_value(std::string& out, const std::vector<std::filesystem::path>& paths) {
    // Paths are filtered before anything is written, so the comma test below counts only entries
    // that appear. With three paths and the middle one left out, the first gets a comma and the
    // last does not.
    std::vector<std::string> texts;
    for (const auto& path : paths) {
        if (platform::path_is_unicode(path)) {
            texts.push_back(platform::path_to_text(path));
        }
    }
    if (texts.empty()) {
        out += "[]";
        return true;
    }
    out += "[\n";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        out += "    ";
        append_quoted(out, texts[i]);
        out += i + 1 < texts.size() ? ",\n" : "\n";
    }
    out += "  ]";
    return true;
}

} // namespace

std::optional<Settings> parse_settings(std::string_view text, const Settings& defaults) {
    auto document = parse_strict_json(text);
    if (!document || !document->is_object()) {
        return std::nullopt;
    }
    // Starting from a full copy is what gives missing keys their defaults.
    Settings settings = defaults;
    for (const auto& [key, value] : document->items()) {
        if (!read_field(key, value, settings)) {
            return std::nullopt;
        }
    }
    // Runs once all fields are in. A value of the right type but outside its limits is corrected,
    // not rejected: a zoom of 5 becomes 10.
    clamp_settings(settings);
    return settings;
}

std::optional<std::string> serialise_settings(const Settings& settings) {
    std::string out = "{\n";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        out += "  ";
        append_quoted(out, std::string(fields[i].key));
        out += ": ";
        bool written = std::visit([&](auto member) { return write_value(out, settings.*member); },
                                  fields[i].member);
        // The text built so far is dropped, so a caller gets a complete object or nothing.
        if (!written) {
            return std::nullopt;
        }
        // JSON allows no comma after the last member, so the final field gets only the line break.
        out += i + 1 < fields.size() ? ",\n" : "\n";
    }
    out += "}";
    return out;
}

} // namespace tovrin::persist
