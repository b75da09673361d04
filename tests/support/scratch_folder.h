#pragma once
// A scratch folder of the test's own, removed with everything in it at the end of its scope.
// The name is drawn at random and the folder is created only when it did not exist yet, so
// test processes running side by side never share one.

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

namespace tovrin::test_support {

class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view prefix = "tovrin-test") {
        std::random_device random;
        const std::filesystem::path parent = std::filesystem::temp_directory_path();
        do {
            const std::uint64_t tag = (std::uint64_t{random()} << 32) ^ random();
            path_ = parent / (std::string(prefix) + "-" + std::to_string(tag));
        } while (!std::filesystem::create_directory(path_));
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace tovrin::test_support
