#pragma once
// The faces asked for a character, in order: the editor's font first, then the fallbacks in
// the order they were added. The chain owns none of them.

#include "fonts/font_face.h"

#include <vector>

namespace tovrin::fonts {

// What a chain lookup gave, and whether it came to the editor font's .notdef glyph because
// no face could give c.
template <class Value>
struct ChainGlyph {
    Value value;
    bool missing = false;
};

class FontChain {
public:
    // `primary` first; it must not be null.
    FontChain(FontFace* primary, const std::vector<FontFace*>& fallbacks) : faces_{primary} {
        faces_.insert(faces_.end(), fallbacks.begin(), fallbacks.end());
    }

    FontFace& primary() const { return *faces_.front(); }

    // `load(face, glyph index)` gives an optional value: the first one given by a face that
    // has c, else the one of the primary face's .notdef glyph (a box, so that a missing
    // character shows as something).
    template <class Load>
    auto first_loaded(char32_t c, Load&& load) const {
        using Value = typename decltype(load(primary(), 0U))::value_type;
        for (FontFace* face : faces_) {
            if (const unsigned index = face->glyph_index(c); index != 0) {
                if (auto value = load(*face, index)) {
                    return ChainGlyph<Value>{std::move(*value), false};
                }
            }
        }
        auto notdef = load(primary(), 0U);
        return ChainGlyph<Value>{notdef ? std::move(*notdef) : Value{}, true};
    }

private:
    std::vector<FontFace*> faces_;
};

} // namespace tovrin::fonts
