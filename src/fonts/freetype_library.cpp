/*
 * Starts FreeType and hands the instance to an owner that shuts it down, or gives an error text.
 */
#include "fonts/freetype_library.h"

namespace tovrin::fonts {

std::expected<FreeTypeLibrary, std::string> FreeTypeLibrary::create() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return std::unexpected("FreeType could not be started");
    }
    return FreeTypeLibrary(library);
}

} // namespace tovrin::fonts
