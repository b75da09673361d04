#pragma once
// A stretch of a document's text, and the selection as one.

#include "doc/document.h"

#include <algorithm>

namespace tovrin::linetools {

struct TextRange {
    text::CharIndex start;
    text::CharIndex end;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

inline TextRange selected_range(const doc::Document& document) {
    return {std::min(document.anchor, document.head), std::max(document.anchor, document.head)};
}

} // namespace tovrin::linetools
