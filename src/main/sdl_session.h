#pragma once
// SDL started with a video driver that shows a real window, and stopped again when the
// session ends.

#include "main/window_options.h"

#include <expected>
#include <string>

namespace tovrin::runner {

class SdlSession {
public:
    // The window system's description of what failed when no window can be shown.
    static std::expected<SdlSession, std::string> start(const WindowOptions& options);

    SdlSession(SdlSession&& other) noexcept;
    SdlSession& operator=(SdlSession&&) = delete;
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    ~SdlSession();

private:
    SdlSession() = default;
    bool running_ = true;
};

} // namespace tovrin::runner
