#pragma once
// The TrueType font compiled into the program (Hack Regular): the "Hack (built in)" choice,
// and the editor's font whenever the chosen one cannot be loaded.

#include <cstdint>
#include <span>

namespace tovrin::fonts {

std::span<const std::uint8_t> built_in_font_data();

} // namespace tovrin::fonts
