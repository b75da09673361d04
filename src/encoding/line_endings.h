#pragma once
// Counting and normalising line breaks: LF, CR LF and a lone CR all become one LF.

#include "encoding/encoding.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tovrin::encoding {

struct EolTally {
    std::uint64_t lf = 0;
    std::uint64_t crlf = 0;
    std::uint64_t cr = 0;
    friend bool operator==(const EolTally&, const EolTally&) = default;
    EolTally& operator+=(const EolTally& other) {
        lf += other.lf;
        crlf += other.crlf;
        cr += other.cr;
        return *this;
    }
};

// The style a file is saved back with: the majority, CR LF winning every tie and LF winning
// a tie with CR; CR LF also when there are no breaks at all.
Eol majority_eol(const EolTally& tally);

// More than one kind of break was seen: one save writes them all in the majority's style.
bool mixed_eols(const EolTally& tally);

// Rewrites `text` in place, turning every CR LF and every lone CR into LF, and counts the
// breaks it saw. Works on any ASCII-compatible bytes (UTF-8, windows-1252): CR and LF never
// occur inside a multi-byte character.
EolTally normalise_line_endings(std::string& text);

// The same pass over raw file bytes, dropping the first `skip` bytes (a byte-order mark) and
// checking UTF-8 well-formedness on the way, so that the common case reads the file once.
// The bytes are normalised to the end even when they turn out not to be UTF-8; `valid_utf8`
// tells whether they were (before normalisation, which cannot change the answer).
struct NormalisedBytes {
    EolTally tally;
    bool valid_utf8 = true;
};
NormalisedBytes normalise_and_check_utf8(std::string& bytes, std::size_t skip = 0);

// The pass of normalise_and_check_utf8 (check_utf8 set) or normalise_line_endings, split into
// `parts` pieces (at least one), each on a thread of its own; those two functions pick the
// count from the size. Declared so that tests can put the edges of the pieces at the bytes
// that need care.
NormalisedBytes normalise_in_parts(std::string& bytes, std::size_t skip, bool check_utf8,
                                   unsigned parts);

} // namespace tovrin::encoding
