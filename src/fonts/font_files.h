#pragma once
// Where the editor's fonts come from: the font choices offered to the user, and the search
// for font files in the Windows font folders (and, elsewhere, through the system's font
// matcher).

#include "platform/font_for_char.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::fonts {

// The folders searched for font files, in search order.
struct FontFolders {
    std::vector<std::filesystem::path> in_search_order;
};

// The Windows font folder under `windows_folder`, then the per-user font folder under
// `local_app_data` when there is one.
FontFolders font_folders(const std::filesystem::path& windows_folder,
                         const std::optional<std::filesystem::path>& local_app_data);

// The folders named by WINDIR and LOCALAPPDATA. WINDIR defaults to "C:\Windows" on Windows
// only: elsewhere that text would be a relative path into the current folder.
FontFolders system_font_folders();

// The first of `file_names` found in the first folder that holds any of them.
std::optional<std::filesystem::path> find_font_file(std::span<const std::string_view> file_names,
                                                    const FontFolders& folders);
std::optional<std::filesystem::path> find_font_file(std::span<const std::string_view> file_names);

// Everything a choice's availability and the fallbacks depend on, so that tests can replace
// the system.
struct FontSources {
    FontFolders folders;
    // A font file for a family name, only when the match really is that family.
    std::function<std::optional<std::filesystem::path>(std::string_view family)> find_family;
    // A font face that has a glyph for the character.
    std::function<std::optional<platform::FontFileFace>(char32_t c)> find_for_char;
};

FontSources system_font_sources();

// One entry of the editor's font picker. A choice is found by its Windows file names, or by
// a family name through the system's font matcher, or is the font built into the program.
struct FontChoice {
    std::string_view name;
    std::span<const std::string_view> file_names;
    std::string_view family;

    bool built_in() const { return file_names.empty() && family.empty(); }
};

inline constexpr std::string_view built_in_font_name = "Hack (built in)";

// Every choice in picker order; the built-in font is last.
std::span<const FontChoice> font_choices();

const FontChoice* find_font_choice(std::string_view name);

// The font file of a choice; nothing for the built-in font or when no file is found.
std::optional<std::filesystem::path> font_choice_file(const FontChoice& choice,
                                                      const FontSources& sources);

// The names of the choices that can be used here, in picker order; the built-in font is
// always last.
std::vector<std::string_view> available_font_choices(const FontSources& sources);
std::vector<std::string_view> available_font_choices();

// The first available choice.
std::string default_font_name(const FontSources& sources);
std::string default_font_name();

} // namespace tovrin::fonts
