#include "linetools/line_tools.h"

#include "text/unicode.h"
#include "text/utf8.h"

#include <algorithm>
#include <functional>
#include <unordered_set>
#include <vector>

namespace tovrin::linetools {
namespace {

using Lines = std::vector<std::string_view>;

Lines split_lines(std::string_view text) {
    Lines lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            // The piece after the last LF is pushed even when empty, so the list has at least one
            // line and joining it unchanged restores the text exactly.
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string join_lines(const Lines& lines) {
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The LF goes between lines only: "b", "a" and an empty line keep one LF at the end. A
        // list emptied by RemoveEmpty gives an empty text.
        if (i > 0) {
            joined += '\n';
        }
        joined += lines[i];
    }
    return joined;
}

bool is_blank(std::string_view line) {
    return text::unicode::trim_white_space(line).empty();
}

std::string_view without_trailing_white_space(std::string_view line) {
    const std::string_view trimmed = text::unicode::trim_white_space(line);
    if (trimmed.empty()) {
        return {};
    }
    return line.substr(0, static_cast<std::size_t>(trimmed.data() - line.data()) + trimmed.size());
}

void remove_duplicates(Lines& lines) {
    std::unordered_set<std::string_view> seen;
    // insert reports false for a line that is already in the set. The set's views point into the
    // text, not into the list, so they stay valid while list elements move.
    std::erase_if(lines, [&](std::string_view line) { return !seen.insert(line).second; });
}

// std::string_view compares bytes as unsigned, and UTF-8 in byte order is in code point order.
void transform(Lines& lines, LineTool tool) {
    switch (tool) {
    case LineTool::SortAscending:
        std::ranges::stable_sort(lines);
        return;
    case LineTool::SortDescending:
        std::ranges::stable_sort(lines, std::ranges::greater{});
        return;
    case LineTool::RemoveDuplicates:
        remove_duplicates(lines);
        return;
    case LineTool::RemoveEmpty:
        std::erase_if(lines, is_blank);
        return;
    case LineTool::TrimTrailing:
        std::ranges::transform(lines, lines.begin(), without_trailing_white_space);
        return;
    }
}

} // namespace

std::string apply_line_tool(std::string_view text, LineTool tool) {
    // A final LF ends the last line rather than starting an empty one: it stays at the end.
    const bool final_line_feed = text.ends_with('\n');
    Lines lines = split_lines(final_line_feed ? text.substr(0, text.size() - 1) : text);
    transform(lines, tool);
    std::string joined = join_lines(lines);
    if (final_line_feed) {
        joined += '\n';
    }
    return joined;
}

TextRange line_tool_range(const doc::Document& document) {
    const TextRange selection = selected_range(document);
    const text::LineIndex first = document.line_of(selection.start);
    text::LineIndex last = document.line_of(selection.end);
    if (first == last) {
        return {text::CharIndex(), document.text().char_count()};
    }
    // A selection that ends at a line start (a triple click, a drag to the next line's start)
    // shows nothing of that line, so it is left out, as moving and indenting lines do.
    if (selection.end == document.text().line_start(last)) {
        last = last - text::LineDelta(1);
    }
    return {document.text().line_start(first), document.line_end(last)};
}

bool run_line_tool(doc::Document& document, LineTool tool) {
    const TextRange range = line_tool_range(document);
    const std::string before = document.text().slice(range.start, range.end);
    const std::string after = apply_line_tool(before, tool);
    if (after == before) {
        return false;
    }
    const text::CharIndex after_end = range.start + text::utf8::count_chars(after);
    document.replace(range.start, range.end, after, doc::EditKind::Other,
                     doc::Selection{range.start, after_end});
    return true;
}

} // namespace tovrin::linetools
