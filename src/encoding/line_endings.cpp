#include "encoding/line_endings.h"

#include "encoding/byte_scan.h"
#include "encoding/utf8.h"
#include "platform/parallel_parts.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace tovrin {
namespace {

// Below this much text a part is not worth a thread of its own.
constexpr std::size_t bytes_per_part = std::size_t{16} << 20;

// Counts the breaks of bytes [begin, end) and, when `check_utf8` is set, checks the characters.
// The part holds whole characters and whole CR LF pairs, so it needs nothing from outside.
NormalisedBytes tally_part(const unsigned char* data, std::size_t begin, std::size_t end,
                           bool check_utf8) {
    NormalisedBytes result;
    const std::string_view view(reinterpret_cast<const char*>(data), end);
    bool checking = check_utf8;
    std::size_t read = begin;
    while (read < end) {
        read += byte_scan::plain_prefix(data + read, end - read, checking, result.tally.lf);
        if (read == end) {
            break;
        }
        // A CR, or while checking, the characters of a non-ASCII run.
        if (data[read] == '\r') {
            const bool pair = read + 1 < end && data[read + 1] == '\n';
            ++(pair ? result.tally.crlf : result.tally.cr);
            read += pair ? 2 : 1;
            continue;
        }
        while (checking && read < end && data[read] >= 0x80) {
            const utf8::Decoded step = utf8::decode(view.substr(read));
            if (!step.valid) {
                result.valid_utf8 = false;
                checking = false;
            }
            read += step.length;
        }
    }
    return result;
}

// Where one part's normalised bytes go. They are written in place, over bytes the part has
// already read, except for the first ones: those land below the part's own bytes, which the
// part before may still be reading, and wait in `head` until every part is done.
class PartOutput {
public:
    PartOutput(unsigned char* destination, std::size_t head_size)
        : destination_(destination), head_(head_size, '\0') {}

    void put(const unsigned char* bytes, std::size_t count) {
        const std::size_t to_head =
            std::min(count, head_.size() - std::min(written_, head_.size()));
        if (to_head > 0) {
            std::memcpy(head_.data() + written_, bytes, to_head);
        }
        if (count > to_head) {
            std::memmove(destination_ + written_ + to_head, bytes + to_head, count - to_head);
        }
        written_ += count;
    }

    // Copies the head to its place; the part before must be done.
    void place_head() const { std::memcpy(destination_, head_.data(), head_.size()); }

private:
    unsigned char* destination_;
    std::string head_;
    std::size_t written_ = 0;
};

// Writes the normalised bytes of [begin, end) to `out`.
void compact_part(const unsigned char* data, std::size_t begin, std::size_t end, PartOutput& out) {
    static constexpr unsigned char lf = '\n';
    std::size_t read = begin;
    while (read < end) {
        const void* cr = std::memchr(data + read, '\r', end - read);
        const std::size_t run =
            (cr == nullptr
                 ? end
                 : static_cast<std::size_t>(static_cast<const unsigned char*>(cr) - data)) -
            read;
        out.put(data + read, run);
        read += run;
        if (read == end) {
            break;
        }
        out.put(&lf, 1);
        read += read + 1 < end && data[read + 1] == '\n' ? 2 : 1;
    }
}

// Where a part may start at or after `at`: not inside a character, nor between the CR and the
// LF of a pair.
std::size_t part_start(const unsigned char* data, std::size_t size, std::size_t at) {
    const auto inside = [&](std::size_t k) {
        const bool continuation = (data[k] & 0xC0) == 0x80;
        return continuation || (k > 0 && data[k - 1] == '\r' && data[k] == '\n');
    };
    while (at < size && inside(at)) {
        ++at;
    }
    return at;
}

} // namespace

NormalisedBytes normalise_in_parts(std::string& bytes, std::size_t skip, bool check_utf8,
                                   unsigned parts) {
    unsigned char* data = reinterpret_cast<unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    const std::vector<std::size_t> starts = platform::part_bounds(
        skip, size, parts, [&](std::size_t even) { return part_start(data, size, even); });

    // Sizes first: a part's text shrinks by one byte for each CR LF, so the counts give every
    // part the place of its text in the result.
    std::vector<NormalisedBytes> tallies(parts);
    platform::run_parts(starts, [&](std::size_t t, std::size_t first, std::size_t last) {
        tallies[t] = tally_part(data, first, last, check_utf8);
    });
    NormalisedBytes result;
    std::vector<std::size_t> places(parts + 1, 0);
    for (unsigned t = 0; t < parts; ++t) {
        const EolTally& tally = tallies[t].tally;
        places[t + 1] = places[t] + (starts[t + 1] - starts[t]) - tally.crlf;
        result.tally.lf += tally.lf;
        result.tally.crlf += tally.crlf;
        result.tally.cr += tally.cr;
        result.valid_utf8 = result.valid_utf8 && tallies[t].valid_utf8;
    }

    // Then each part writes its text straight to its place. Nothing moves where no CR is
    // found and nothing was skipped.
    if (result.tally.crlf + result.tally.cr + skip > 0) {
        std::vector<std::optional<PartOutput>> outputs(parts);
        platform::run_parts(starts, [&](std::size_t t, std::size_t first, std::size_t last) {
            const std::size_t head = std::min(first, places[t + 1]) - places[t];
            outputs[t].emplace(data + places[t], head);
            compact_part(data, first, last, *outputs[t]);
        });
        for (const std::optional<PartOutput>& output : outputs) {
            output->place_head();
        }
    }
    bytes.resize(places[parts]);
    return result;
}

namespace {

NormalisedBytes normalise(std::string& bytes, std::size_t skip, bool check_utf8) {
    const auto parts =
        static_cast<unsigned>(platform::parallel_part_count(bytes.size() - skip, bytes_per_part));
    return normalise_in_parts(bytes, skip, check_utf8, parts);
}

} // namespace

Eol majority_eol(const EolTally& tally) {
    if (tally.crlf >= tally.lf && tally.crlf >= tally.cr) {
        return Eol::Crlf;
    }
    return tally.lf < tally.cr ? Eol::Cr : Eol::Lf;
}

EolTally normalise_line_endings(std::string& text) {
    return normalise(text, 0, false).tally;
}

NormalisedBytes normalise_and_check_utf8(std::string& bytes, std::size_t skip) {
    return normalise(bytes, std::min(skip, bytes.size()), true);
}

} // namespace tovrin
