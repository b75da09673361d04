#include "linetools/case_conversion.h"

#include "linetools/text_range.h"
#include "text/unicode.h"
#include "text/utf8.h"

namespace tovrin::linetools {
namespace {

bool is_alphanumeric(char32_t c) {
    return unicode::is_alphabetic(c) || unicode::is_numeric(c);
}

// Bytes of the run of alphanumeric characters the text starts with.
std::size_t word_length(std::string_view text) {
    std::size_t length = 0;
    while (length < text.size()) {
        const utf8::Decoded next = utf8::decode(text.substr(length));
        if (!is_alphanumeric(next.scalar)) {
            break;
        }
        length += next.length;
    }
    return length;
}

void append_title_word(std::string& out, std::string_view word) {
    const std::string_view first = word.substr(0, utf8::decode(word).length);
    out += unicode::to_upper(first);
    // The whole word is lowered so that a sigma at its end takes the final form. Its first
    // character lowers there as it does alone, since nothing precedes it, so dropping that
    // many bytes leaves the rest.
    const std::string lowered = unicode::to_lower(word);
    out.append(lowered, unicode::to_lower(first).size());
}

} // namespace

std::string title_case(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        if (const std::size_t word = word_length(utf8); word > 0) {
            append_title_word(out, utf8.substr(0, word));
            utf8.remove_prefix(word);
            continue;
        }
        const std::size_t other = utf8::decode(utf8).length;
        out.append(utf8.substr(0, other));
        utf8.remove_prefix(other);
    }
    return out;
}

std::string convert_case(std::string_view utf8, CaseConversion conversion) {
    switch (conversion) {
    case CaseConversion::Upper:
        return unicode::to_upper(utf8);
    case CaseConversion::Lower:
        return unicode::to_lower(utf8);
    case CaseConversion::Title:
        return title_case(utf8);
    }
    return std::string(utf8);
}

void convert_selection(Document& document, CaseConversion conversion) {
    const TextRange selection = selected_range(document);
    const std::string converted = convert_case(document.selected_text(), conversion);
    const CharIndex converted_end = selection.start + utf8::count_chars(converted);
    document.replace(selection.start, selection.end, converted, EditKind::Other,
                     Selection{selection.start, converted_end});
}

} // namespace tovrin::linetools
