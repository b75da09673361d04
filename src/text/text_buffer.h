#pragma once
// TextBuffer: the characters of one document in a balanced B-tree rope over UTF-8 chunks.
// Every position in the public interface is a CharIndex (a count of Unicode scalar values
// from the start) or a LineIndex; bytes never leak out. Lines end after LF, VT, FF, CR,
// CR LF (one break), NEL, LS or PS; the number of lines is the number of breaks plus one.
//
// PUBLIC INTERFACE CONTRACT (other modules are written against it; implementation details
// below the public section belong to this module):

#include "text/measure.h"
#include "text/units.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tovrin::text {
struct Branch;
} // namespace tovrin::text

namespace tovrin::text {

class TextBuffer {
public:
    TextBuffer();
    // Takes the (valid UTF-8) text over in one linear pass; may keep using its memory.
    explicit TextBuffer(std::string text);

    // Each count is also the index just past the last character, byte or line.
    CharIndex char_count() const;
    ByteOffset byte_count() const;
    LineIndex line_count() const;

    // Positions are clamped to char_count(); an empty range or text does nothing.
    void insert(CharIndex pos, std::string_view utf8);
    void remove(CharIndex start, CharIndex end);

    std::string slice(CharIndex start, CharIndex end) const;
    std::string to_string() const;
    // The character at pos; pos < char_count().
    char32_t char_at(CharIndex pos) const;
    // The line holding pos (pos is clamped to char_count()).
    LineIndex line_of(CharIndex pos) const;
    // Where the line starts (line is clamped to the last line).
    CharIndex line_start(LineIndex line) const;

    // Calls visit with each UTF-8 chunk of the whole text, in order.
    void for_each_chunk(const std::function<void(std::string_view)>& visit) const;
    // Calls visit with each UTF-8 chunk of the characters [start, end), in order; positions
    // are clamped to the text.
    void for_each_chunk(CharIndex start, CharIndex end,
                        const std::function<void(std::string_view)>& visit) const;

    // Structural self-check for tests: counts, balance, no CR LF split across leaves.
    bool check_invariant() const;

private:
    // Copies share nodes; an edit copies the nodes on its path that are shared.
    std::shared_ptr<text::Branch> root_;
    text::Metrics total_;

    // The tree's position of pos, clamped to the end.
    CharDelta clamp(CharIndex pos) const;
    // Moves the LF of a CR LF pair that meets at pos across a leaf boundary into the CR's leaf.
    void join_cr_lf_at(CharDelta pos);
};

} // namespace tovrin::text
