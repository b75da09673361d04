#pragma once
// Turning a document's text (UTF-8, LF breaks) into the bytes of its file.

#include "encoding/encoding.h"
#include "platform/byte_source.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::encoding {

// The bytes of a text given in pieces, in order, each holding whole characters (a rope's
// chunks), produced stretch by stretch so that a big text is saved without a second whole
// copy of it in memory. Where the file holds the text's own bytes (UTF-8 with LF breaks) a
// stretch is a run of the pieces themselves, after the byte-order mark; otherwise the text is
// encoded into one buffer reused for every stretch, in `parts` parts (from the text's size
// when 0), each on a thread of its own with `part_buffer_size` bytes (at least 16) of the
// buffer, and a stretch holds the parts' bytes, none of them splitting a character. A
// character that windows-1252 lacks is written as "?". The pieces must outlive the source and
// stay as they are while it is read.
class EncodedBytes final : public platform::ByteSource {
public:
    static constexpr std::size_t default_part_buffer_size = std::size_t{2} << 20;

    EncodedBytes(std::vector<std::string_view> pieces, Encoding encoding, Eol eol,
                 std::size_t part_buffer_size = default_part_buffer_size, std::size_t parts = 0);

    void restart() override;
    std::span<const std::string_view> next() override;

private:
    std::span<const std::string_view> next_pieces();
    std::span<const std::string_view> next_encoded();
    void take_text(std::size_t room, std::vector<std::string_view>& text);

    std::vector<std::string_view> pieces_;
    Encoding encoding_;
    Eol eol_;
    std::size_t part_buffer_size_;
    std::size_t text_size_ = 0;
    std::size_t parts_ = 1;
    std::string buffer_;
    std::vector<std::vector<std::string_view>> part_text_;
    std::vector<std::string_view> part_bytes_;
    std::vector<std::string_view> stretch_;
    // Where the next stretch starts: the piece, the bytes of it already given, and whether
    // the byte-order mark was.
    std::size_t piece_ = 0;
    std::size_t offset_ = 0;
    bool mark_given_ = false;
};

// The whole bytes at once, through the same encoding.
std::string encode_pieces(std::vector<std::string_view> pieces, Encoding encoding, Eol eol);
std::string encode(std::string_view text, Encoding encoding, Eol eol);

// Whether every character has a windows-1252 byte, so that an Ansi save loses nothing.
bool representable_in_ansi(std::string_view text);

} // namespace tovrin::encoding
