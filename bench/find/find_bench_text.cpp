/*
 * Builds text in which each line depends on its number alone, so the bytes are the same whether
 * made in one piece or in blocks. Lines are composed around a planted phrase, brought to a fixed
 * byte width and joined; the file writer asks for them a block at a time.
 */
#include "find_bench_text.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <random>
#include <string_view>

namespace tovrin::find_bench {
namespace {

constexpr std::array<std::string_view, 16> words{
    "the",     "quick", "brown",  "fox",  "jumps",  "over", "lazy", "dog",
    "notepad", "line",  "window", "text", "editor", "find", "rope", "buffer"};

std::string make_line(std::uint64_t number) {
    std::minstd_rand random(static_cast<std::uint32_t>(number * 2654435761u + 1));
    std::string line;
    std::string planted = "Tovrin";
    if (number % 10 == 0) {
        planted += " TOVRIN";
    } else if (number % 10 == 5) {
        planted += " tovrinish";
    }
    if (number % 100 == 7) {
        planted += " café";
    }
    // The phrase goes in at the first word boundary at or after this offset, at byte 46 at the
    // latest, so the cut at the end never reaches it.
    const std::size_t plant_at = random() % 40;
    bool planted_yet = false;
    const std::size_t width = line_bytes - 1;
    while (line.size() < width) {
        if (!planted_yet && line.size() >= plant_at) {
            line += planted;
            planted_yet = true;
        } else {
            line += words[random() % words.size()];
        }
        line += ' ';
    }
    // Cut back to whole words (the planted ones included), then pad with spaces.
    while (line.size() > width) {
        // The search starts before the trailing space and so finds the one ahead of the last word:
        // 107 bytes ending in "jumps " become 101.
        line.erase(line.find_last_of(' ', line.size() - 2) + 1);
    }
    const std::size_t text_end = line.find_last_not_of(' ') + 1;
    // Without its trailing space that line has 100 bytes and gets four dots.
    line.resize(text_end);
    // "é" is two bytes, so the line is padded to its byte width.
    line.append(width - line.size(), '.');
    line += '\n';
    return line;
}

} // namespace

std::string make_lines(std::uint64_t first, std::uint64_t count) {
    std::string text;
    text.reserve(count * line_bytes);
    for (std::uint64_t number = first; number < first + count; ++number) {
        text += make_line(number);
    }
    return text;
}

bool write_text_file(const std::filesystem::path& path, std::uint64_t lines) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    constexpr std::uint64_t block = 65536;
    for (std::uint64_t first = 0; first < lines && out; first += block) {
        const std::string text = make_lines(first, std::min(block, lines - first));
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // Flushing first lets a failure to write the last buffered bytes count too.
    return static_cast<bool>(out.flush());
}

} // namespace tovrin::find_bench
