/*
 * Reads a stretch of text window by window, decodes its UTF-8 chunks and passes each character to
 * a visitor. One position drives both loops and ends up as the result; it advances only after the
 * visitor accepts a character, so a refusal leaves it on that character.
 */
#include "editor/char_walk.h"

#include "text/utf8.h"

#include <algorithm>

namespace tovrin::editor {
namespace {

// Characters read per descent of the rope.
constexpr CharDelta window{4096};

} // namespace

CharIndex walk_chars(const TextBuffer& text, CharIndex start, CharIndex end,
                     const std::function<bool(char32_t c, CharIndex at)>& visit) {
    end = std::min(end, text.char_count());
    CharIndex at = start;
    bool stopped = false;
    while (at < end && !stopped) {
        const CharIndex window_end = end - at > window ? at + window : end;
        text.for_each_chunk(at, window_end, [&](std::string_view chunk) {
            while (!stopped && !chunk.empty()) {
                const utf8::Decoded decoded = utf8::decode(chunk);
                if (!visit(decoded.scalar, at)) {
                    // Leaves only this chunk's callback; the flag ends the outer loop and makes
                    // later calls do nothing.
                    stopped = true;
                    return;
                }
                chunk.remove_prefix(decoded.length);
                at += CharDelta(1);
            }
        });
    }
    // A start beyond the text skips the loop: start 10 in 5 characters returns 5.
    return std::min(at, end);
}

} // namespace tovrin::editor
