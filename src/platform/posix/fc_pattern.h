#pragma once
// fontconfig patterns owned the RAII way, and the steps every match takes.

#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <memory>
#include <optional>

namespace tovrin::platform {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The installed font fontconfig ranks first for `wanted` after its configured and default
// substitutions; fontconfig always finds one unless it fails, so callers check what it is.
Pattern best_match(FcPattern* wanted);

// The font's file.
std::optional<std::filesystem::path> font_file(FcPattern* font);

} // namespace tovrin::platform
