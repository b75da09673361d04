#pragma once
// One FreeType library instance. Every face opened with it must be gone before it is.

#include <expected>
#include <ft2build.h>
#include <memory>
#include <string>
#include FT_FREETYPE_H

namespace tovrin::fonts {

class FreeTypeLibrary {
public:
    static std::expected<FreeTypeLibrary, std::string> create();

    FT_Library get() const { return library_.get(); }

private:
    struct Deleter {
        void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    };
    explicit FreeTypeLibrary(FT_Library library) : library_(library) {}

    std::unique_ptr<FT_LibraryRec_, Deleter> library_;
};

} // namespace tovrin::fonts
