/*
 * Turns encodings and line-break styles into their names and labels by indexing fixed tables with
 * the enum's value, and turns a name back by searching the same name table.
 */
#include "encoding/encoding.h"

#include <array>

namespace tovrin::encoding {
namespace {

// Entry i belongs to the enumerator with value i, here and in the three tables below, so
// reordering or adding enumerators means changing these too: Utf16Be is 3 and picks the fourth
// entry.
constexpr std::array<std::string_view, 5> encoding_names = {"Utf8", "Utf8Bom", "Utf16Le", "Utf16Be",
                                                            "Ansi"};
constexpr std::array<std::string_view, 5> encoding_labels = {"UTF-8", "UTF-8 with BOM", "UTF-16 LE",
                                                             "UTF-16 BE", "ANSI"};
constexpr std::array<std::string_view, 3> eol_names = {"Crlf", "Lf", "Cr"};
constexpr std::array<std::string_view, 3> eol_labels = {"Windows (CRLF)", "Unix (LF)",
                                                        "Macintosh (CR)"};

// The match is exact, case included: "Lf" sits at index 1 and gives Eol::Lf, while "lf" gives
// nullopt.
template <typename Enum, std::size_t N>
std::optional<Enum> from_name(const std::array<std::string_view, N>& names, std::string_view text) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == text) {
            return static_cast<Enum>(i);
        }
    }
    return std::nullopt;
}

} // namespace

std::string_view name(Encoding encoding) {
    return encoding_names[static_cast<int>(encoding)];
}
std::string_view name(Eol eol) {
    return eol_names[static_cast<int>(eol)];
}
std::string_view label(Encoding encoding) {
    return encoding_labels[static_cast<int>(encoding)];
}
std::string_view label(Eol eol) {
    return eol_labels[static_cast<int>(eol)];
}

std::optional<Encoding> encoding_from_name(std::string_view text) {
    return from_name<Encoding>(encoding_names, text);
}
std::optional<Eol> eol_from_name(std::string_view text) {
    return from_name<Eol>(eol_names, text);
}

} // namespace tovrin::encoding
