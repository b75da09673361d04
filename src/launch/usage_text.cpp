#include "launch/usage_text.h"

#include "platform/platform.h"

namespace tovrin::launch {
namespace {

#ifdef _WIN32
// Started elevated by the settings page; a user has no reason to type it.
constexpr std::string_view redirect_lines =
    "  --notepad-redirect on|off\n"
    "                set (on) or remove the notepad.exe redirect, then exit; needs\n"
    "                administrator rights\n";
#else
constexpr std::string_view redirect_lines;
#endif

} // namespace

std::string version_text(std::string_view product_name, std::string_view version) {
    return std::string(product_name) + " " + std::string(version) + "\n";
}

std::string usage_text(std::string_view product_name, std::string_view version,
                       std::string_view program, const std::filesystem::path& data_folder) {
    const std::string name(program);
    return version_text(product_name, version) + "\nUsage: " + name +
           " [--new-window] [FILE...]\n"
           "       " +
           name + " --uninstall\n       " + name +
           " --help | --version\n"
           "\n"
           "Opens each FILE in a tab of its own. When a window of this program is\n"
           "already open, the files are handed to it and this start ends there.\n"
           "\n"
           "  --new-window  open a window of its own even when one is open\n"
           "  --uninstall   remove what Install wrote for this user, then exit\n" +
           std::string(redirect_lines) +
           "  --updated     say that an update was installed (the update's restart)\n"
           "  --help        print this text and exit\n"
           "  --version     print the version and exit\n"
           "\n"
           "Notepad's switches /A /W /P /.SETUP and -z (with the argument after it)\n"
           "are accepted and ignored. A file named like a switch is opened by its\n"
           "path, for example ./--help.\n"
           "\n"
           "Settings (settings.json), the session and unsaved texts are kept in\n  " +
           platform::path_to_text(data_folder) + "\n";
}

} // namespace tovrin::launch
