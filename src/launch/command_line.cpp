#include "launch/command_line.h"

#include "platform/platform.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>

namespace tovrin::launch {
namespace {

namespace fs = std::filesystem;

// Compared exactly, case included: "/.setup" is not in the list and counts as a file.
constexpr std::array<std::string_view, 7> ignored_notepad_switches = {"/A", "/a", "/W",     "/w",
                                                                      "/P", "/p", "/.SETUP"};

bool is_ignored_switch(std::string_view text) {
    return std::ranges::find(ignored_notepad_switches, text) != ignored_notepad_switches.end();
}

// Metadata that cannot be read counts as missing.
bool exists_on_disk(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool is_existing_file(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Lower-casing in ASCII is enough: no other character lower-cases to a letter of the name.
bool ends_with_notepad_exe(std::string_view text) {
    constexpr std::string_view name = "notepad.exe";
    // Guards the subtraction below, which would wrap around for a shorter text.
    if (text.size() < name.size()) {
        return false;
    }
    auto tail = text.substr(text.size() - name.size());
    return std::ranges::equal(tail, name, [](char c, char n) {
        return (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == n;
    });
}

// The path less its last component; nothing when only a root or drive is left.
std::optional<fs::path> parent_folder(const fs::path& path) {
    if (!path.has_relative_path()) {
        return std::nullopt;
    }
    // A path that ends in a separator has no file name, and its parent_path only loses the
    // separator. "a/b/" first becomes "a/b", then "a".
    auto last_named = path.has_filename() ? path : path.parent_path();
    return last_named.parent_path();
}

bool has_extension(std::string_view name) {
    // The search starts at the second character, so a leading dot is no extension: ".profile" has
    // none, "a.txt" has one.
    return name.find('.', 1) != std::string_view::npos;
}

} // namespace

std::vector<std::string> argument_texts(std::span<const fs::path> arguments) {
    std::vector<std::string> texts;
    texts.reserve(arguments.size());
    for (const auto& argument : arguments) {
        texts.push_back(platform::path_to_text(argument));
    }
    return texts;
}

std::optional<OneShotRole> one_shot_role(std::span<const std::string> texts) {
    if (texts.size() >= 2 && texts[0] == "--notepad-redirect") {
        return RedirectRole{texts[1] == "on"};
    }
    if (!texts.empty() && texts[0] == "--uninstall") {
        return UninstallRole{};
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] == "-z") {
            ++i;
        } else if (texts[i] == "--help") {
            return HelpRole{};
        } else if (texts[i] == "--version") {
            return VersionRole{};
        }
    }
    return std::nullopt;
}

LaunchOptions scan_arguments(std::span<const fs::path> arguments) {
    LaunchOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        auto text = platform::path_to_text(arguments[i]);
        if (text == "-z") {
            // The next argument is passed over unread, even if it is a flag. With "-z" last, the
            // loop simply ends.
            ++i;
            continue;
        }
        if (text == "--updated") {
            options.updated = true;
            continue;
        }
        if (text == "--new-window") {
            options.new_window = true;
            continue;
        }
        if (is_ignored_switch(text)) {
            continue;
        }
        // Windows names the Notepad it was asked to start before the real arguments.
        if (options.files.empty() && ends_with_notepad_exe(text) &&
            !is_existing_file(arguments[i])) {
            // The list of files is still empty after this, so a second such path would be dropped
            // too. One that exists as a file, or that follows another file, is kept.
            continue;
        }
        options.files.push_back(arguments[i]);
    }
    return options;
}

std::vector<fs::path> rejoin_split_path(std::vector<fs::path> files) {
    // When every part exists, they are taken as separate files and never joined.
    if (files.size() < 2 || std::ranges::all_of(files, exists_on_disk)) {
        return files;
    }
    std::string joined;
    for (const auto& file : files) {
        if (!joined.empty()) {
            joined += ' ';
        }
        joined += platform::path_to_text(file);
    }
    auto candidate = platform::path_from_text(joined);
    // An existing joined path wins even if a part exists as well: "my" and "notes.txt" become "my
    // notes.txt" when that is on disk and "notes.txt" is not.
    if (exists_on_disk(candidate)) {
        return {candidate};
    }
    auto parent = parent_folder(candidate);
    // Nothing on disk confirms the joined path here, so the parts stay separate if it has no
    // parent, if its folder is missing or if the first part exists. An empty parent stands for the
    // current folder and passes.
    if (!parent || (!parent->empty() && !exists_on_disk(*parent)) ||
        exists_on_disk(files.front())) {
        return files;
    }
    // A new file in an existing folder.
    return {candidate};
}

std::vector<fs::path> complete_txt_extensions(std::vector<fs::path> files) {
    for (auto& file : files) {
        auto name = platform::path_to_text(file.filename());
        // The name is empty for a path ending in a separator. Like "." and "..", that means a
        // folder, which gets no extension.
        if (exists_on_disk(file) || name.empty() || name == "." || name == ".." ||
            has_extension(name)) {
            continue;
        }
        auto with_txt = file;
        // += extends the last name itself, where /= would add a component.
        with_txt += ".txt";
        if (exists_on_disk(with_txt)) {
            file = std::move(with_txt);
        }
    }
    return files;
}

LaunchRole parse_command_line(std::span<const fs::path> arguments) {
    if (auto role = one_shot_role(argument_texts(arguments))) {
        // The two variants are different types, so the held role is wrapped anew in the wider one.
        return std::visit([](auto one_shot) -> LaunchRole { return one_shot; }, *role);
    }
    auto options = scan_arguments(arguments);
    options.files = complete_txt_extensions(rejoin_split_path(std::move(options.files)));
    return options;
}

fs::path old_executable_path(const fs::path& executable) {
    auto old = executable;
    // replace_extension supplies the dot: "app.exe" becomes "app.old".
    old.replace_extension("old");
    return old;
}

void remove_old_executable(const fs::path& executable) {
    // Without this check "dir/" would lead to deleting "dir/.old".
    if (!executable.has_filename()) {
        return;
    }
    const fs::path old = old_executable_path(executable);
    std::error_code error;
    // An executable that is itself named *.old must not delete itself, and a folder of that
    // name is not the leftover copy.
    if (old == executable || fs::is_directory(fs::symlink_status(old, error))) {
        return;
    }
    // A missing copy is no error to fs::remove, and the error argument keeps other failures from
    // throwing.
    fs::remove(old, error);
}

} // namespace tovrin::launch
