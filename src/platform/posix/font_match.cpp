// Finding a font file by family name through fontconfig. fontconfig always matches
// something, substituting its idea of a similar family; only a match of the asked-for
// family counts, so that the callers can go on to their own next choice.

#include "platform/platform.h"
#include "platform/posix/fc_pattern.h"

#include <strings.h>

namespace tovrin::platform {
namespace {

bool has_family(FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    // A font lists its family under several names (localized, typographic); any will do.
    for (int index = 0; FcPatternGetString(font, FC_FAMILY, index, &name) == FcResultMatch;
         ++index) {
        if (::strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<std::filesystem::path> find_font_family(std::string_view family) {
    const std::string wanted(family);
    if (wanted.empty()) {
        return std::nullopt;
    }
    Pattern pattern(FcPatternCreate());
    if (!pattern || FcPatternAddString(pattern.get(), FC_FAMILY,
                                       reinterpret_cast<const FcChar8*>(wanted.c_str())) == 0) {
        return std::nullopt;
    }
    Pattern font = best_match(pattern.get());
    if (!font || !has_family(font.get(), wanted)) {
        return std::nullopt;
    }
    return font_file(font.get());
}

} // namespace tovrin::platform
