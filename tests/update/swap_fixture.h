#pragma once
// A fake installed program in a scratch folder, and what its folder holds afterwards.

#include "platform/platform.h"
#include "../support/scratch_folder.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace tovrin::update::test {

class InstalledProgram {
public:
    InstalledProgram() {
        std::ofstream(executable_, std::ios::binary) << "old build";
        std::filesystem::permissions(executable_, std::filesystem::perms(0755));
    }

    const std::filesystem::path& executable() const { return executable_; }
    const std::filesystem::path& folder() const { return folder_.path(); }

    // Each file's name and contents.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
            found[entry.path().filename().string()] = *platform::read_file(entry.path());
        }
        return found;
    }

private:
    test_support::ScratchFolder folder_{"tovrin-update"};
    std::filesystem::path executable_ = folder_ / "tovrinnotepad";
};

} // namespace tovrin::update::test
