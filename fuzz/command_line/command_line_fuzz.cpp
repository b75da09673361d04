// Any argument vector (the input split at NUL bytes): the command-line reading never
// crashes. It runs in a folder of its own holding the kinds of names its rules look for.

#include "launch/command_line.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    auto folder = fs::temp_directory_path() / "tovrin-command-line-fuzz";
    fs::create_directories(folder / "My Documents");
    fs::create_directories(folder / "sys" / "notepad.exe");
    for (const char* name : {"a.txt", "readme.txt", "My Documents/plan.txt", "notepad.exe"}) {
        std::ofstream(folder / name) << "x";
    }
    fs::current_path(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<fs::path> arguments;
    std::string argument;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.emplace_back(argument);
            argument.clear();
        } else {
            argument += static_cast<char>(data[i]);
        }
    }
    arguments.emplace_back(argument);

    auto role = tovrin::launch::parse_command_line(arguments);
    if (auto* options = std::get_if<tovrin::launch::LaunchOptions>(&role);
        options && options->files.size() > arguments.size()) {
        std::abort();
    }
    return 0;
}
