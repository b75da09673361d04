#include "platform/font_for_char.h"

namespace tovrin::platform {

// The Windows fallbacks are a fixed list of files in the font folders, found by name.
std::optional<FontFileFace> find_font_for_char(char32_t) {
    return std::nullopt;
}

} // namespace tovrin::platform
