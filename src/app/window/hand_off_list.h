#pragma once
// Paths handed over by a second launch. The listener thread appends; the frame takes the whole
// list. The mutex is held only for that.

#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

namespace tovrin::app {

// The entry that asks the window to come to the front.
inline constexpr std::string_view focus_request_entry = "::focus";

class HandOffList {
public:
    void append(std::filesystem::path entry) {
        std::lock_guard lock(mutex_);
        entries_.push_back(std::move(entry));
    }
    std::vector<std::filesystem::path> take_all() {
        std::lock_guard lock(mutex_);
        return std::exchange(entries_, {});
    }

private:
    std::mutex mutex_;
    std::vector<std::filesystem::path> entries_;
};

} // namespace tovrin::app
