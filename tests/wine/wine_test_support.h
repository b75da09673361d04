#pragma once
// Helpers shared by the Wine tests: a scratch folder and environment changes that undo
// themselves.

#include "platform/platform.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

namespace tovrin::wine_test {

class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("tovrin-wine-" + std::to_string(random()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The C runtime's _wputenv updates the process environment that GetEnvironmentVariableW
// reads; an empty value removes the variable.
inline void set_env(const std::wstring& name, const std::wstring& value) {
    _wputenv((name + L"=" + value).c_str());
}

class EnvOverride {
public:
    EnvOverride(std::wstring name, const std::optional<std::wstring>& value)
        : name_(std::move(name)) {
        if (const wchar_t* old = _wgetenv(name_.c_str())) {
            old_ = old;
        }
        set_env(name_, value.value_or(L""));
    }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;
    ~EnvOverride() { set_env(name_, old_.value_or(L"")); }

private:
    std::wstring name_;
    std::optional<std::wstring> old_;
};

inline std::string read_all(const std::filesystem::path& path) {
    auto bytes = platform::read_file(path);
    return bytes ? *bytes : "<unreadable: " + bytes.error() + ">";
}

} // namespace tovrin::wine_test
