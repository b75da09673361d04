#pragma once
// Reading the characters of a stretch of the rope in order, as fast as the hot loops of layout
// need: one call of the visitor per character with no type erasure, ASCII decoded inline, and
// the rope visited in windows that double in size, so stopping early costs only what was read
// while a walk to the end costs no more than one pass.

#include "text/text_buffer.h"
#include "text/utf8.h"

#include <algorithm>

namespace tovrin::editor {

// Calls visit(c) for each character of [start, end) until it returns false. Returns how many
// characters were visited and accepted: the offset from start where the walk stopped.
template <class Visit>
text::CharDelta scan_chars(const text::TextBuffer& text, text::CharIndex start, text::CharIndex end,
                           Visit&& visit) {
    end = std::min(end, text.char_count());
    text::CharIndex at = start;
    constexpr text::CharDelta max_window{1 << 22};
    text::CharDelta window{1024};
    bool stopped = false;
    while (at < end && !stopped) {
        const text::CharIndex window_end = end - at > window ? at + window : end;
        text.for_each_chunk(at, window_end, [&](std::string_view chunk) {
            if (stopped) {
                return;
            }
            const char* p = chunk.data();
            const char* const stop = p + chunk.size();
            std::int64_t taken = 0;
            while (p < stop) {
                char32_t c;
                const auto byte = static_cast<unsigned char>(*p);
                if (byte < 0x80) {
                    c = byte;
                    ++p;
                } else {
                    const text::utf8::Decoded decoded =
                        text::utf8::decode(std::string_view(p, static_cast<std::size_t>(stop - p)));
                    c = decoded.scalar;
                    p += decoded.length;
                }
                if (!visit(c)) {
                    stopped = true;
                    break;
                }
                ++taken;
            }
            at += text::CharDelta(taken);
        });
        window = std::min(window + window, max_window);
    }
    return at - start;
}

} // namespace tovrin::editor
