/*
 * Holds the table of font choices and finds the file behind each. A choice counts as available
 * when it is the built-in font or when font_choice_file finds something for it, by file name in
 * the font folders or by family through the matcher. The overloads without sources gather the
 * system's own on each call, so they see the environment as it is then.
 */
#include "fonts/font_files.h"

#include "platform/platform.h"

#include <algorithm>
#include <array>
#include <system_error>

namespace tovrin::fonts {
namespace {

// The choices only hold spans, so these arrays have static storage and must outlive every use of
// the table.
constexpr std::array<std::string_view, 1> consolas_files = {"consola.ttf"};
constexpr std::array<std::string_view, 1> cascadia_files = {"CascadiaMono.ttf"};
constexpr std::array<std::string_view, 1> lucida_files = {"lucon.ttf"};
constexpr std::array<std::string_view, 1> courier_files = {"cour.ttf"};

// The Windows fonts come first everywhere; the matcher's families only exist off Windows.
constexpr std::array<FontChoice, 8> choices = {{
    {"Consolas", consolas_files, {}},
    {"Cascadia Mono", cascadia_files, {}},
    {"Lucida Console", lucida_files, {}},
    {"Courier New", courier_files, {}},
    {"DejaVu Sans Mono", {}, "DejaVu Sans Mono"},
    {"Liberation Mono", {}, "Liberation Mono"},
    {"Noto Sans Mono", {}, "Noto Sans Mono"},
    {built_in_font_name, {}, {}},
}};

// The error_code overload makes a path that is missing or cannot be queried count as no file
// instead of throwing.
bool is_file(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The built-in font is tested first because font_choice_file gives nothing for it.
bool is_available(const FontChoice& choice, const FontSources& sources) {
    return choice.built_in() || font_choice_file(choice, sources).has_value();
}

} // namespace

FontFolders font_folders(const std::filesystem::path& windows_folder,
                         const std::optional<std::filesystem::path>& local_app_data) {
    FontFolders folders;
    // An empty folder is skipped, as it would leave the relative path "Fonts", searched under the
    // current folder.
    if (!windows_folder.empty()) {
        folders.in_search_order.push_back(windows_folder / "Fonts");
    }
    if (local_app_data) {
        folders.in_search_order.push_back(*local_app_data / "Microsoft" / "Windows" / "Fonts");
    }
    return folders;
}

FontFolders system_font_folders() {
    std::filesystem::path windows_folder;
    if (auto windir = platform::env("WINDIR")) {
        windows_folder = platform::path_from_text(*windir);
    } else {
#ifdef _WIN32
        windows_folder = L"C:\\Windows";
#endif
    }
    std::optional<std::filesystem::path> local_app_data;
    if (auto text = platform::env("LOCALAPPDATA")) {
        local_app_data = platform::path_from_text(*text);
    }
    return font_folders(windows_folder, local_app_data);
}

std::optional<std::filesystem::path> find_font_file(std::span<const std::string_view> file_names,
                                                    const FontFolders& folders) {
    // Folder order outweighs name order: with names a and b, a b in the first folder is taken
    // before an a in the second.
    for (const auto& folder : folders.in_search_order) {
        for (auto file_name : file_names) {
            auto candidate = folder / platform::path_from_text(file_name);
            if (is_file(candidate)) {
                return candidate;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> find_font_file(std::span<const std::string_view> file_names) {
    return find_font_file(file_names, system_font_folders());
}

FontSources system_font_sources() {
    // The folders are fixed here, while the two lookups ask the platform each time they are
    // called.
    return {system_font_folders(),
            [](std::string_view family) { return platform::find_font_family(family); },
            [](char32_t c) { return platform::find_font_for_char(c); }};
}

std::span<const FontChoice> font_choices() {
    return choices;
}

// The name must match exactly, case included. The pointer leads into the static table, so it stays
// valid; an unknown name gives null.
const FontChoice* find_font_choice(std::string_view name) {
    auto found = std::ranges::find(choices, name, &FontChoice::name);
    return found == choices.end() ? nullptr : &*found;
}

std::optional<std::filesystem::path> font_choice_file(const FontChoice& choice,
                                                      const FontSources& sources) {
    // A choice with file names is decided by them alone: when none is found, its family is not
    // tried.
    if (!choice.file_names.empty()) {
        return find_font_file(choice.file_names, sources.folders);
    }
    // Calling an empty std::function would throw, so sources without a matcher simply find no
    // family.
    if (!choice.family.empty() && sources.find_family) {
        return sources.find_family(choice.family);
    }
    return std::nullopt;
}

// The views point at the string literals of the table, so they outlast the returned vector.
std::vector<std::string_view> available_font_choices(const FontSources& sources) {
    std::vector<std::string_view> names;
    for (const auto& choice : choices) {
        if (is_available(choice, sources)) {
            names.push_back(choice.name);
        }
    }
    return names;
}

std::vector<std::string_view> available_font_choices() {
    return available_font_choices(system_font_sources());
}

std::string default_font_name(const FontSources& sources) {
    auto first = std::ranges::find_if(
        choices, [&](const FontChoice& choice) { return is_available(choice, sources); });
    // There is always a match to dereference, because the built-in entry at the end of the table
    // is available whatever the sources hold. With no font file and no family found, the result is
    // "Hack (built in)".
    return std::string(first->name);
}

std::string default_font_name() {
    return default_font_name(system_font_sources());
}

} // namespace tovrin::fonts
