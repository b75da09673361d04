/*
 * Turns a byte stream, cut anywhere, into lines and moves from Reading to Accepted or Refused.
 * Complete lines go to take_line, which wants the greeting first and then collects paths; an
 * unfinished line waits in partial_ for the next feed.
 */
#include "ipc/hand_off_reader.h"

#include "ipc/line_text.h"
#include "ipc/token.h"

#include <utility>

namespace tovrin::ipc {

HandOffReader::Status HandOffReader::feed(std::string_view bytes) {
    while (status_ == Status::Reading && !bytes.empty()) {
        const std::size_t line_feed = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, line_feed);
        // Checked before the bytes are stored, so partial_ cannot outgrow the limit.
        if (partial_.size() + piece.size() > max_line_bytes) {
            status_ = Status::Refused;
            break;
        }
        if (line_feed == std::string_view::npos) {
            partial_ += piece;
            break;
        }
        if (partial_.empty()) {
            take_line(piece);
        } else {
            partial_ += piece;
            // The exchange empties partial_ for the next line, and the old text lives until the
            // call returns.
            take_line(std::exchange(partial_, {}));
        }
        bytes.remove_prefix(line_feed + 1);
    }
    return status_;
}

HandOffReader::Status HandOffReader::stop(bool stream_ended) {
    if (status_ != Status::Reading) {
        return status_;
    }
    if (stream_ended && !partial_.empty()) {
        take_line(std::exchange(partial_, {}));
        if (status_ != Status::Reading) {
            return status_;
        }
    }
    status_ = greeted_ ? Status::Accepted : Status::Refused;
    return status_;
}

void HandOffReader::take_line(std::string_view line) {
    if (!greeted_) {
        const std::string_view greeting = trim_white_space(line);
        // Nothing is stored as a path before the token has matched.
        greeted_ = greeting.starts_with(greeting_prefix) &&
                   same_secret(greeting.substr(greeting_prefix.size()), token_);
        if (!greeted_) {
            status_ = Status::Refused;
        }
        return;
    }
    // Only line ends are cut, because spaces can be part of a path.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.remove_suffix(1);
    }
    if (line == end_line) {
        status_ = Status::Accepted;
    } else if (paths_.size() == max_paths) {
        // After 10,000 paths END is still accepted, but one more path refuses them all.
        status_ = Status::Refused;
    } else {
        paths_.emplace_back(line);
    }
}

} // namespace tovrin::ipc
