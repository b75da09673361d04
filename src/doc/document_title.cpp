/*
 * Derives the title from the path if there is one, else from the start of the first line, else
 * from the untitled number.
 */
#include "doc/document.h"
#include "text/unicode.h"
#include "text/utf8.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace tovrin::doc {
namespace {

constexpr std::uint64_t title_source_chars = 40;
constexpr std::uint64_t title_max_chars = 28;

} // namespace

std::string Document::title() const {
    if (path) {
        const std::filesystem::path name = path->filename();
        // A path that ends in a separator has an empty file name, so the whole path stands in.
        return platform::path_to_text(name.empty() ? *path : name);
    }
    const text::CharIndex first_line_end = text_.line_count() > text::LineIndex(1)
                                               ? text_.line_start(text::LineIndex(1))
                                               : text_.char_count();
    const std::string start = text_.slice(
        text::CharIndex(), std::min(first_line_end, text::CharIndex(title_source_chars)));
    const std::string_view trimmed = text::unicode::trim_white_space(start);
    // The limit counts characters while substr counts bytes, so it is converted first and the cut
    // can't split a multi-byte character.
    std::string title(trimmed.substr(
        0, text::utf8::byte_offset(trimmed, text::CharIndex(title_max_chars)).value));
    if (!title.empty()) {
        return title;
    }
    return untitled_no <= 1 ? "Untitled" : "Untitled " + std::to_string(untitled_no);
}

} // namespace tovrin::doc
