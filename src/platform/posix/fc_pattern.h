#pragma once
// fontconfig patterns owned the RAII way.

#include <fontconfig/fontconfig.h>
#include <memory>

namespace tovrin::platform {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

} // namespace tovrin::platform
