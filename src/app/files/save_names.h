#pragma once
// The names a save works with: the one its dialog proposes, and the temporary file the bytes
// go to before they take the target's place.

#include "doc/document.h"

#include <filesystem>
#include <string>

namespace tovrin::app {

// A file's own name, or for an untitled document its title without the characters file names
// cannot hold, trimmed, with ".txt" added ("Untitled.txt" when nothing is left).
std::string suggested_file_name(const doc::Document& document);

// Beside the target, with ".tovrin-tmp" after its extension: "notes.txt" writes through
// "notes.txt.tovrin-tmp", and "notes" through "notes..tovrin-tmp".
std::filesystem::path temporary_path_for(const std::filesystem::path& target);

} // namespace tovrin::app
