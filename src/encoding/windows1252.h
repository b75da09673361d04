#pragma once
// windows-1252 as the WHATWG Encoding Standard defines it: 0x80..0x9F through its index
// (the five holes 81, 8D, 8F, 90 and 9D map to the C1 controls of the same value), every
// other byte to the code point of the same value.

#include <optional>
#include <string>
#include <string_view>

namespace tovrin::encoding {

char32_t windows1252_to_unicode(unsigned char byte);
// The byte for a code point, or nothing when windows-1252 has none.
std::optional<unsigned char> unicode_to_windows1252(char32_t code_point);

// Every byte becomes a character, so this never fails.
std::string decode_windows1252(std::string_view bytes);

} // namespace tovrin::encoding
