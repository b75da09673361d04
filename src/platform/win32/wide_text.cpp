/*
 * Converts between UTF-8 and UTF-16 and checks UTF-16 for unpaired surrogates. Both conversions
 * cut the text into pieces that fit an int length, then size and convert each piece at the end of
 * one growing result.
 */
#include "platform/win32/wide_text.h"

#include <algorithm>
#include <climits>
#include <windows.h>

namespace tovrin::platform::win32 {
namespace {

// The Win32 conversions take int lengths; longer texts go through in pieces cut where no
// character is split.
constexpr std::size_t piece_size = INT_MAX / 4;

bool is_high_surrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool is_low_surrogate(wchar_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
bool is_utf8_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first call only counts the units, the second writes them into the newly grown end of out.
// The piece must not be empty, since the conversion rejects length 0; the loop in to_wide ensures
// that.
void append_wide(std::wstring& out, std::string_view piece) {
    const int length = static_cast<int>(piece.size());
    const int needed = MultiByteToWideChar(CP_UTF8, 0, piece.data(), length, nullptr, 0);
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(needed));
    MultiByteToWideChar(CP_UTF8, 0, piece.data(), length, out.data() + start, needed);
}

void append_utf8(std::string& out, std::wstring_view piece) {
    const int length = static_cast<int>(piece.size());
    const int needed =
        WideCharToMultiByte(CP_UTF8, 0, piece.data(), length, nullptr, 0, nullptr, nullptr);
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(needed));
    WideCharToMultiByte(CP_UTF8, 0, piece.data(), length, out.data() + start, needed, nullptr,
                        nullptr);
}

} // namespace

std::wstring to_wide(std::string_view text) {
    std::wstring out;
    while (!text.empty()) {
        std::size_t size = std::min(text.size(), piece_size);
        // A character has at most three continuation bytes; a longer run is invalid anyway
        // and is cut anywhere, where backing off further could reach the piece's start.
        for (int back = 0; back < 3 && size < text.size() && is_utf8_continuation(text[size]);
             ++back) {
            --size;
        }
        append_wide(out, text.substr(0, size));
        text.remove_prefix(size);
    }
    return out;
}

std::string to_utf8(std::wstring_view text) {
    std::string out;
    while (!text.empty()) {
        std::size_t size = std::min(text.size(), piece_size);
        // A high surrogate at the cut moves to the next piece to stay with its low half; split,
        // the pair would become two U+FFFD. At the end of the text nothing follows, so no unit is
        // held back.
        if (size < text.size() && is_high_surrogate(text[size - 1])) {
            --size;
        }
        append_utf8(out, text.substr(0, size));
        text.remove_prefix(size);
    }
    return out;
}

// D83D DE00 passes as a pair and both units are skipped; DE00 alone, or D83D as the last unit,
// fails. Empty text is valid.
bool is_valid_utf16(std::wstring_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (is_high_surrogate(text[i])) {
            if (i + 1 == text.size() || !is_low_surrogate(text[i + 1])) {
                return false;
            }
            ++i;
        } else if (is_low_surrogate(text[i])) {
            return false;
        }
    }
    return true;
}

} // namespace tovrin::platform::win32
