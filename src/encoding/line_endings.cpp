#include "encoding/line_endings.h"

#include "encoding/break_blocks.h"
#include "encoding/byte_scan.h"
#include "encoding/utf8.h"
#include "platform/parallel_parts.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace tovrin::encoding {
namespace {

// How far the scan may run ahead of the compaction, so that the bytes it moves are still in
// the cache.
constexpr std::size_t max_run = 64 * 1024;

// Below this much text a part is not worth a thread of its own.
constexpr std::size_t bytes_per_part = std::size_t{16} << 20;

// What the pass did to one part of the text.
struct PartResult {
    NormalisedBytes normalised;
    std::size_t written_end = 0;
};

// Normalises bytes [begin, end) of data in place, writing from `write_begin` <= begin. The
// part holds whole characters and whole CR LF pairs, so it needs nothing from outside.
PartResult normalise_part(unsigned char* data, std::size_t begin, std::size_t write_begin,
                          std::size_t end, bool check_utf8) {
    PartResult part;
    NormalisedBytes& result = part.normalised;
    const std::string_view view(reinterpret_cast<const char*>(data), end);
    bool checking = check_utf8;
    std::size_t read = begin;
    std::size_t write = write_begin;
    while (read < end) {
        // Until the first CR LF pair nothing moves, and the plain scan is the faster one.
        if (write != read) {
            const byte_scan::BlockStep blocks = byte_scan::compact_line_breaks(
                data + read, end - read, data + write, checking, result.tally);
            read += blocks.read;
            write += blocks.written;
        }
        const std::size_t limit = std::min(end - read, max_run);
        const std::size_t run =
            byte_scan::plain_prefix(data + read, limit, checking, result.tally.lf);
        if (write != read) {
            std::memmove(data + write, data + read, run);
        }
        read += run;
        write += run;
        if (run == limit) {
            continue;
        }
        // A CR, or while checking, the characters of a non-ASCII run.
        if (data[read] == '\r') {
            const bool pair = read + 1 < end && data[read + 1] == '\n';
            ++(pair ? result.tally.crlf : result.tally.cr);
            data[write++] = '\n';
            read += pair ? 2 : 1;
            continue;
        }
        while (checking && read < end && data[read] >= 0x80) {
            const text::utf8::Decoded step = text::utf8::decode(view.substr(read));
            if (!step.valid) {
                result.valid_utf8 = false;
                checking = false;
            }
            for (std::size_t k = 0; k < step.length; ++k) {
                data[write++] = data[read++];
            }
        }
    }
    part.written_end = write;
    return part;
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
    // The first part drops the skipped bytes as it goes; the others write where they start.
    const auto write_begin = [&](std::size_t t) { return t == 0 ? 0 : starts[t]; };
    std::vector<PartResult> results(parts);
    platform::run_parts(starts, [&](std::size_t t, std::size_t first, std::size_t last) {
        results[t] = normalise_part(data, first, write_begin(t), last, check_utf8);
    });
    NormalisedBytes result;
    std::vector<std::size_t> places(parts + 1, 0);
    for (unsigned t = 0; t < parts; ++t) {
        places[t + 1] = places[t] + results[t].written_end - write_begin(t);
        result.tally += results[t].normalised.tally;
        result.valid_utf8 = result.valid_utf8 && results[t].normalised.valid_utf8;
    }
    // Each part's text moves down to where the text before it ends, all parts at once. The
    // first bytes of a part land where the part before still has its own text; they wait
    // aside until every part has moved the rest of its text down inside its own bytes.
    std::vector<std::string> heads(parts);
    platform::run_parts(starts, [&](std::size_t t, std::size_t, std::size_t) {
        const std::size_t from = write_begin(t);
        if (from == places[t]) {
            return;
        }
        const std::size_t length = places[t + 1] - places[t];
        const std::size_t head = std::min(from - places[t], length);
        heads[t].assign(reinterpret_cast<const char*>(data) + from, head);
        std::memmove(data + from, data + from + head, length - head);
    });
    platform::run_parts(starts, [&](std::size_t t, std::size_t, std::size_t) {
        std::memcpy(data + places[t], heads[t].data(), heads[t].size());
    });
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

bool mixed_eols(const EolTally& tally) {
    return (tally.lf > 0) + (tally.crlf > 0) + (tally.cr > 0) > 1;
}

Eol majority_eol(const EolTally& tally) {
    // A text with no break at all has nothing to keep: it takes the system's own.
    if (tally.lf == 0 && tally.crlf == 0 && tally.cr == 0) {
        return system_eol;
    }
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

} // namespace tovrin::encoding
