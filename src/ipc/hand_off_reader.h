#pragma once
// The server's reading of one hand-off connection, fed the bytes as they arrive: a greeting
// line with the token, then one path per line until "END". Lines end with LF.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovrin::ipc {

// A client that sends a longer line or more paths is cut off: nothing it sent is used.
inline constexpr std::size_t max_line_bytes = 32 * 1024;
inline constexpr std::size_t max_paths = 10'000;

inline constexpr std::string_view greeting_prefix = "TOVRIN ";
inline constexpr std::string_view end_line = "END";

class HandOffReader {
public:
    enum class Status {
        Reading,
        // The paths are the client's: answer "OK" and use them.
        Accepted,
        // Close without an answer and use nothing.
        Refused,
    };

    explicit HandOffReader(std::string token) : token_(std::move(token)) {}

    // Takes the next bytes. Once the status is no longer Reading, more bytes change nothing.
    Status feed(std::string_view bytes);
    // The client sent nothing more: it finished sending (`stream_ended`; a last line without
    // its LF still counts) or its time ran out (a part line is dropped). A client that got
    // past the greeting is then accepted with the paths it sent.
    Status stop(bool stream_ended);

    Status status() const { return status_; }
    std::vector<std::string> take_paths() { return std::move(paths_); }

private:
    void take_line(std::string_view line);

    std::string token_;
    Status status_ = Status::Reading;
    bool greeted_ = false;
    std::string partial_;
    std::vector<std::string> paths_;
};

} // namespace tovrin::ipc
