#pragma once
// TextBuffer: the characters of one document in a balanced B-tree rope over UTF-8 chunks.
// Every position in the public interface is a character index (a count of Unicode scalar
// values) or a line index; bytes never leak out. Lines end after LF, VT, FF, CR, CR LF (one
// break), NEL, LS or PS; the number of lines is the number of breaks plus one.
//
// PUBLIC INTERFACE CONTRACT (other modules are written against it; implementation details
// below the public section belong to this module):

#include "text/units.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tovrin::text {
struct Branch;
} // namespace tovrin::text

namespace tovrin {

class TextBuffer {
public:
    TextBuffer();
    // Takes the (valid UTF-8) text over in one linear pass; may keep using its memory.
    explicit TextBuffer(std::string text);

    std::uint64_t char_count() const;
    std::uint64_t byte_count() const;
    std::uint64_t line_count() const;

    // Positions are clamped to char_count(); an empty range or text does nothing.
    void insert(std::uint64_t pos, std::string_view utf8);
    void remove(std::uint64_t start, std::uint64_t end);

    std::string slice(std::uint64_t start, std::uint64_t end) const;
    std::string to_string() const;
    // The character at pos; pos < char_count().
    char32_t char_at(std::uint64_t pos) const;
    // The line holding pos (pos is clamped to char_count()).
    std::uint64_t line_of(std::uint64_t pos) const;
    // The character index where the line starts (line is clamped to line_count() - 1).
    std::uint64_t line_start(std::uint64_t line) const;

    // Calls visit with each UTF-8 chunk of the whole text, in order.
    void for_each_chunk(const std::function<void(std::string_view)>& visit) const;

    // Structural self-check for tests: counts, balance, no CR LF split across leaves.
    bool check_invariant() const;

private:
    // Copies share nodes; an edit copies the nodes on its path that are shared.
    std::shared_ptr<text::Branch> root_;
    text::Metrics total_;

    text::CharCount clamp(std::uint64_t pos) const;
    // Moves the LF of a CR LF pair that meets at pos across a leaf boundary into the CR's leaf.
    void join_cr_lf_at(text::CharCount pos);
};

} // namespace tovrin
