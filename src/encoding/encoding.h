#pragma once
// The encodings and line-ending styles a file can be saved with, and their names.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tovrin::encoding {

enum class Encoding : std::uint8_t { Utf8 = 0, Utf8Bom = 1, Utf16Le = 2, Utf16Be = 3, Ansi = 4 };
enum class Eol : std::uint8_t { Crlf = 0, Lf = 1, Cr = 2 };

inline constexpr Encoding all_encodings[] = {Encoding::Utf8, Encoding::Utf8Bom, Encoding::Utf16Le,
                                             Encoding::Utf16Be, Encoding::Ansi};
inline constexpr Eol all_eols[] = {Eol::Crlf, Eol::Lf, Eol::Cr};

// The line break new files get unless the settings name one: the system's own.
#ifdef _WIN32
inline constexpr Eol system_eol = Eol::Crlf;
#else
inline constexpr Eol system_eol = Eol::Lf;
#endif

// The JSON names ("Utf8", "Crlf", ...) and what the user sees ("UTF-8", "Windows (CRLF)").
std::string_view name(Encoding encoding);
std::string_view name(Eol eol);
std::string_view label(Encoding encoding);
std::string_view label(Eol eol);

std::optional<Encoding> encoding_from_name(std::string_view name);
std::optional<Eol> eol_from_name(std::string_view name);

} // namespace tovrin::encoding
