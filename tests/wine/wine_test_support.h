#pragma once
// Helpers shared by the Wine tests: the portable tests' scratch folder and wide environment
// changes that undo themselves.

#include "../platform/test_support.h"
#include "platform/platform.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace tovrin::wine_test {

using platform::testing::TempFolder;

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
