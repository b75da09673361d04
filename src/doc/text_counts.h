#pragma once
// The character and word counts of a document, kept for the status bar. The words are held
// per stretch of about `stretch_chars` characters; after one edit only the stretches it
// touched are counted again, so a keystroke in a big text costs a few thousand characters,
// not the whole text.

#include "doc/document.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tovrin::doc {

struct TextCounts {
    // Characters that are not line breaks.
    std::uint64_t chars = 0;
    std::uint64_t words = 0;
    friend bool operator==(const TextCounts&, const TextCounts&) = default;
};

// Counts the whole text in one pass.
TextCounts count_text(const text::TextBuffer& text);

class TextCountCache {
public:
    static constexpr std::int64_t stretch_chars = 16 * 1024;

    // The counts of `document` now: from the stretches when the document is the one counted
    // last and its text is unchanged or changed by one edit since, else counted afresh.
    TextCounts counts(const Document& document);

private:
    struct Stretch {
        text::CharDelta length;
        std::uint64_t words = 0;
    };

    void count_all(const text::TextBuffer& text);
    void follow(const text::TextBuffer& text, const TextChange& change);
    // Stretches of about stretch_chars characters covering [start, end) of the text.
    std::vector<Stretch> count_stretches(const text::TextBuffer& text, text::CharIndex start,
                                         text::CharIndex end) const;

    std::optional<std::uint64_t> doc_id_;
    std::uint64_t revision_ = 0;
    std::vector<Stretch> stretches_;
    std::uint64_t words_ = 0;
};

} // namespace tovrin::doc
