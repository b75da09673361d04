/*
 * Builds the tables and command texts an install and an uninstall act on, and compares paths
 * through the platform layer. The registry entries and their removals draw on the same key
 * constants and extension list, so they must change together: a new key needs a removal too,
 * unless a removed tree already covers it. The text builders quote or reject their input to suit
 * the program that will parse it.
 */
#include "integration/install_layout.h"

#include "integration/product.h"
#include "platform/platform.h"

#include <algorithm>
#include <cctype>

namespace tovrin::integration {
namespace {

constexpr std::string_view classes = "Software\\Classes\\";
constexpr std::string_view application_key = "Software\\Classes\\Applications\\TovrinNotepad.exe";
constexpr std::string_view capabilities_key = "Software\\TovrinNotepad\\Capabilities";
constexpr std::string_view context_menu_key = "Software\\Classes\\*\\shell\\TovrinNotepad";
constexpr std::string_view registered_applications_key = "Software\\RegisteredApplications";
constexpr std::string_view uninstall_key =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TovrinNotepad";

std::string prog_id_key() {
    return std::string(classes) + std::string(prog_id);
}

std::string open_with_key(std::string_view extension) {
    return std::string(classes) + std::string(extension) + "\\OpenWithProgids";
}

// Inside a single-quoted PowerShell string two quotes stand for one and $ is not expanded, so it's
// becomes it''s.
std::string doubled_single_quotes(std::string_view text) {
    std::string doubled;
    for (const char c : text) {
        doubled += c;
        if (c == '\'') {
            doubled += '\'';
        }
    }
    return doubled;
}

bool unsafe_for_cmd(std::string_view text) {
    return text.find_first_of("%^\"\r\n") != std::string_view::npos;
}

} // namespace

std::vector<RegistryValue> install_registry_layout(std::string_view exe, std::string_view folder,
                                                   std::uint32_t size_kib) {
    std::string quoted_exe = "\"";
    quoted_exe.append(exe).push_back('"');
    // The quotes around %1 keep a file path with spaces one argument.
    const std::string open_command = quoted_exe + " \"%1\"";
    const std::string icon = quoted_exe + ",0";
    const std::string name(product_name);
    const std::string classes_key = prog_id_key();
    const std::string application(application_key);
    const std::string capabilities(capabilities_key);

    std::vector<RegistryValue> layout{
        {classes_key, "", std::string("Text Document")},
        {classes_key + "\\DefaultIcon", "", icon},
        {classes_key + "\\shell\\open\\command", "", open_command},
        {application, "FriendlyAppName", name},
        {application + "\\shell\\open\\command", "", open_command},
        {capabilities, "ApplicationName", name},
        {capabilities, "ApplicationDescription", std::string(product_description)},
    };
    // Three values for each of the 24 extensions, 72 in all. In the first and the third the
    // value's name carries the information, so the data stays empty.
    for (const std::string_view extension : text_extensions) {
        layout.push_back({application + "\\SupportedTypes", std::string(extension), std::string()});
        layout.push_back(
            {capabilities + "\\FileAssociations", std::string(extension), std::string(prog_id)});
        layout.push_back({open_with_key(extension), std::string(prog_id), std::string()});
    }
    const std::string context_menu(context_menu_key);
    const std::string uninstall(uninstall_key);
    // The registered-applications value holds the path of the capabilities key, which is how
    // Windows finds the name, description and file associations written above. Numbers go in as
    // std::uint32_t, the variant's other alternative.
    layout.insert(layout.end(), {
                                    {context_menu, "", std::string("Edit with Tovrin Notepad")},
                                    {context_menu, "Icon", icon},
                                    {context_menu + "\\command", "", open_command},
                                    {std::string(registered_applications_key), name, capabilities},
                                    {uninstall, "DisplayName", name},
                                    {uninstall, "DisplayVersion", std::string(product_version)},
                                    {uninstall, "Publisher", std::string("Maelstrand")},
                                    {uninstall, "DisplayIcon", icon},
                                    {uninstall, "InstallLocation", std::string(folder)},
                                    {uninstall, "UninstallString", quoted_exe + " --uninstall"},
                                    {uninstall, "URLInfoAbout", std::string(product_website)},
                                    {uninstall, "NoModify", std::uint32_t{1}},
                                    {uninstall, "NoRepair", std::uint32_t{1}},
                                    {uninstall, "EstimatedSize", size_kib},
                                });
    return layout;
}

std::vector<RegistryRemoval> uninstall_registry_removals() {
    // Keys that belong to this program go as whole trees; the one directly below Software takes
    // the capabilities key with it. The registered-applications key is shared with other programs,
    // so only this program's value goes.
    std::vector<RegistryRemoval> removals{
        {prog_id_key(), std::nullopt},
        {std::string(application_key), std::nullopt},
        {std::string(context_menu_key), std::nullopt},
        {"Software\\TovrinNotepad", std::nullopt},
        {std::string(registered_applications_key), std::string(product_name)},
    };
    for (const std::string_view extension : text_extensions) {
        // Other programs list themselves under the same key, so the key stays.
        removals.push_back({open_with_key(extension), std::string(prog_id)});
    }
    // Being last, the entry that offers the uninstall outlives the removals before it.
    removals.push_back({std::string(uninstall_key), std::nullopt});
    return removals;
}

std::string shortcut_script(std::string_view shortcut, std::string_view target,
                            std::string_view working_folder) {
    return "$s=(New-Object -ComObject WScript.Shell).CreateShortcut('" +
           doubled_single_quotes(shortcut) + "');$s.TargetPath='" + doubled_single_quotes(target) +
           "';$s.WorkingDirectory='" + doubled_single_quotes(working_folder) +
           "';$s.Description='Fast, lightweight notepad';$s.Save()";
}

// Three pings leave about a second apart, so the two gaps between them make the wait; the single &
// then runs rmdir whatever ping returned. /S takes the folder's contents too, and /Q skips the
// prompt.
std::optional<std::string> folder_removal_arguments(std::string_view ping_program,
                                                    std::string_view folder) {
    if (unsafe_for_cmd(ping_program) || unsafe_for_cmd(folder)) {
        return std::nullopt;
    }
    // cmd.exe drops the first and the last quote of a command that holds more than two, so
    // the outer pair keeps both quoted names whole.
    return "/C \"\"" + std::string(ping_program) + "\" 127.0.0.1 -n 3 > nul & rmdir /S /Q \"" +
           std::string(folder) + "\"\"";
}

bool redirect_is_ours(std::string_view debugger) {
    // installed_exe_name is all lower case, so the text is lowered before the search; finding the
    // name anywhere lets the value carry a folder, quotes or arguments around it.
    std::string lower(debugger);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(installed_exe_name) != std::string::npos;
}

bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
    // A path without a canonical form is compared as given, so a failed lookup does not by itself
    // decide the answer.
    return platform::same_path(platform::canonical_path(a).value_or(a),
                               platform::canonical_path(b).value_or(b));
}

} // namespace tovrin::integration
