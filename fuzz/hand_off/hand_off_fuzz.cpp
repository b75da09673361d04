// The server's reading of a hand-off connection, fed arbitrary bytes in arbitrary pieces. The
// first byte picks the piece size and how the client stops; the pieces must read as the whole
// does, and what is accepted keeps to the limits.

#include "ipc/hand_off_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::string_view token = "4242";

using tovrin::ipc::HandOffReader;

HandOffReader read(std::string_view bytes, std::size_t piece, bool stream_ended) {
    HandOffReader reader{std::string(token)};
    while (!bytes.empty()) {
        reader.feed(bytes.substr(0, piece));
        bytes.remove_prefix(std::min(piece, bytes.size()));
    }
    reader.stop(stream_ended);
    return reader;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool stream_ended = (data[0] & 0x80) != 0;
    const std::size_t piece = (data[0] & 0x7f) + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    HandOffReader whole = read(bytes, bytes.size() + 1, stream_ended);
    HandOffReader pieces = read(bytes, piece, stream_ended);
    if (whole.status() != pieces.status() || whole.status() == HandOffReader::Status::Reading) {
        std::abort();
    }
    const auto paths = whole.take_paths();
    if (paths != pieces.take_paths() || paths.size() > tovrin::ipc::max_paths) {
        std::abort();
    }
    for (const std::string& path : paths) {
        if (path.size() > tovrin::ipc::max_line_bytes || path.find('\n') != std::string::npos ||
            (!path.empty() && path.back() == '\r')) {
            std::abort();
        }
    }
    return 0;
}
