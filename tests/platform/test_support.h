#pragma once
// Scratch folders and environment changes that undo themselves.

#include "../support/scratch_folder.h"
#include "platform/byte_source.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::platform::testing {

using TempFolder = tovrin::test_support::ScratchFolder;

// Written and read with the standard library, so the tests do not check the platform's
// file functions against themselves.
inline void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The names in a folder, to show that nothing was left behind.
inline std::set<std::string> names_in(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Bytes no two stretches of which are alike, so that a piece out of place shows.
inline std::string patterned_bytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>('a' + i % 23 + i / 9973 % 3);
    }
    return bytes;
}

// Bytes in stretches of many small pieces, as a rope's chunks come: a write must put every
// piece in its place however the system splits its calls, and start again when a fallback
// writes once more.
class PiecewiseSource final : public ByteSource {
public:
    PiecewiseSource(std::string_view bytes, std::size_t piece_size, std::size_t pieces_per_stretch)
        : pieces_per_stretch_(pieces_per_stretch) {
        for (std::size_t at = 0; at < bytes.size(); at += piece_size) {
            pieces_.push_back(bytes.substr(at, piece_size));
        }
    }

    void restart() override { next_ = 0; }
    std::span<const std::string_view> next() override {
        const std::size_t count = std::min(pieces_per_stretch_, pieces_.size() - next_);
        const std::span<const std::string_view> stretch(pieces_.data() + next_, count);
        next_ += count;
        return stretch;
    }

private:
    std::vector<std::string_view> pieces_;
    std::size_t pieces_per_stretch_;
    std::size_t next_ = 0;
};

inline void set_env(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
    _putenv_s(name.c_str(), value ? value->c_str() : "");
#else
    if (value) {
        setenv(name.c_str(), value->c_str(), 1);
    } else {
        unsetenv(name.c_str());
    }
#endif
}

// Sets (or with nothing, removes) a variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) {
            old_ = old;
        }
        set_env(name_, value);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() { set_env(name_, old_); }

private:
    std::string name_;
    std::optional<std::string> old_;
};

} // namespace tovrin::platform::testing
