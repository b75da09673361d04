/*
 * Puts the document's caret, selection and size into the short texts of the status bar, asking the
 * cache for a word count only when the text is not too long.
 */
#include "app/panels/status_texts.h"

namespace tovrin::app {

std::string with_group_separators(std::uint64_t number) {
    const std::string digits = std::to_string(number);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left, itself included, form whole groups of
        // three: in 12345 that is i = 2, giving 12,345. The test for i > 0 keeps 123 from becoming
        // ,123.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

std::string caret_text(const doc::Document& document) {
    const text::LineIndex line = document.line_of(document.head);
    const text::CharDelta column = document.head - document.text().line_start(line);
    return "Ln " + std::to_string(line.value + 1) + ", Col " + std::to_string(column.value + 1);
}

std::optional<std::string> selection_text(const doc::Document& document) {
    if (document.anchor == document.head) {
        return std::nullopt;
    }
    // The head may lie before the anchor: anchor 9 and head 4 give "5 selected".
    const text::CharDelta size = document.anchor < document.head ? document.head - document.anchor
                                                                 : document.anchor - document.head;
    return std::to_string(size.value) + " selected";
}

std::string counts_text(const doc::Document& document, doc::TextCountCache& cache) {
    const std::uint64_t chars = document.text().char_count().value;
    if (chars > word_count_limit) {
        return with_group_separators(chars) + " characters";
    }
    const doc::TextCounts counts = cache.counts(document);
    return with_group_separators(counts.chars) + " characters, " +
           with_group_separators(counts.words) + " words";
}

} // namespace tovrin::app
