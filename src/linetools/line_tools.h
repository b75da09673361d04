#pragma once
// The tools that work on whole lines: sorting, removing duplicate or empty lines, trimming
// trailing white space. Each splits a stretch of text at every LF (an empty text is one empty
// line; a final LF only ends the last line and stays at the end), changes the list and joins
// it again.

#include "doc/document.h"
#include "linetools/text_range.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tovrin::linetools {

enum class LineTool : std::uint8_t {
    // Stable, by code point: no locale, no case folding.
    SortAscending,
    SortDescending,
    // Keeps the first of every set of equal lines.
    RemoveDuplicates,
    // Drops lines that are empty or hold only white space.
    RemoveEmpty,
    // Removes white space at the end of every line.
    TrimTrailing,
};

std::string apply_line_tool(std::string_view text, LineTool tool);

// The lines a tool works on: those the selection shows, from the start of its first line to
// the end of its last without the LF after it, when the selection spans more than one line
// (one that ends at a line start leaves that line out); otherwise the whole text.
TextRange line_tool_range(const doc::Document& document);

// Applies the tool to the range and leaves the result selected: one undo step, and no edit at
// all when nothing changes. Says whether the text changed.
bool run_line_tool(doc::Document& document, LineTool tool);

} // namespace tovrin::linetools
