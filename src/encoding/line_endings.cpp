#include "encoding/line_endings.h"

#include "encoding/byte_scan.h"
#include "encoding/utf8.h"

#include <cstring>
#include <string_view>

namespace tovrin {
namespace {

// How far the scan may run ahead of the compaction, so that the bytes it moves are still in
// the cache.
constexpr std::size_t max_run = 64 * 1024;

NormalisedBytes normalise(std::string& bytes, std::size_t skip, bool check_utf8) {
    NormalisedBytes result;
    unsigned char* data = reinterpret_cast<unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    const std::string_view view(bytes);
    bool checking = check_utf8;
    std::size_t read = skip;
    std::size_t write = 0;
    while (read < size) {
        const std::size_t limit = std::min(size - read, max_run);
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
            const bool pair = read + 1 < size && data[read + 1] == '\n';
            ++(pair ? result.tally.crlf : result.tally.cr);
            data[write++] = '\n';
            read += pair ? 2 : 1;
            continue;
        }
        while (checking && read < size && data[read] >= 0x80) {
            const Utf8Step step = read_utf8(view, read);
            if (!step.valid) {
                result.valid_utf8 = false;
                checking = false;
            }
            for (std::uint8_t k = 0; k < step.length; ++k) {
                data[write++] = data[read++];
            }
        }
    }
    bytes.resize(write);
    return result;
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
