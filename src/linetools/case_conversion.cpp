#include "linetools/case_conversion.h"

#include "linetools/text_range.h"
#include "text/unicode.h"
#include "text/utf8.h"

namespace tovrin::linetools {
namespace {

bool is_alphanumeric(char32_t c) {
    return text::unicode::is_alphabetic(c) || text::unicode::is_numeric(c);
}

} // namespace

// Each character is mapped alone: the final-sigma rule, which looks at the letters around a
// sigma, belongs to lowercasing a whole text.
std::string title_case(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    bool word_start = true;
    while (!utf8.empty()) {
        const text::utf8::Decoded next = text::utf8::decode(utf8);
        if (is_alphanumeric(next.scalar)) {
            const text::unicode::CaseMapping mapped =
                word_start ? text::unicode::to_upper_full(next.scalar)
                           : text::unicode::to_lower_full(next.scalar);
            for (const char32_t c : mapped) {
                text::utf8::append(out, c);
            }
            word_start = false;
        } else {
            out.append(utf8.substr(0, next.length));
            word_start = true;
        }
        utf8.remove_prefix(next.length);
    }
    return out;
}

std::string convert_case(std::string_view utf8, CaseConversion conversion) {
    switch (conversion) {
    case CaseConversion::Upper:
        return text::unicode::to_upper(utf8);
    case CaseConversion::Lower:
        return text::unicode::to_lower(utf8);
    case CaseConversion::Title:
        return title_case(utf8);
    }
    return std::string(utf8);
}

void convert_selection(doc::Document& document, CaseConversion conversion) {
    const TextRange selection = selected_range(document);
    const std::string converted = convert_case(document.selected_text(), conversion);
    const text::CharIndex converted_end = selection.start + text::utf8::count_chars(converted);
    document.replace(selection.start, selection.end, converted, doc::EditKind::Other,
                     doc::Selection{selection.start, converted_end});
}

} // namespace tovrin::linetools
