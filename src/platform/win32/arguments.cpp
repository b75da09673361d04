// The wide command line, split the way the C runtime splits it.

#include "platform/platform.h"

// shellapi.h relies on the types windows.h declares.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <memory>

namespace tovrin::platform {
namespace {

struct LocalFreeDeleter {
    void operator()(wchar_t** list) const { LocalFree(list); }
};

} // namespace

// argv holds the command line in the ANSI code page, which cannot hold every file name, so
// it is not used here.
std::vector<std::filesystem::path> command_line_arguments(int, char**) {
    int count = 0;
    const std::unique_ptr<wchar_t*[], LocalFreeDeleter> list(
        CommandLineToArgvW(GetCommandLineW(), &count));
    std::vector<std::filesystem::path> arguments;
    if (!list) {
        return arguments;
    }
    for (int i = 1; i < count; ++i) {
        arguments.emplace_back(list[i]);
    }
    return arguments;
}

} // namespace tovrin::platform
