#pragma once
// The session record (the tabs of the window, in order, and the current one) as the text of
// "session.json".

#include "encoding/encoding.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::persist {

struct SessionTab {
    // Absent for an untitled tab.
    std::optional<std::filesystem::path> path;
    std::uint32_t untitled_no = 0;
    // The file name, inside the session folder, of the tab's unsaved text.
    std::optional<std::string> unsaved;
    // Absent for a tab whose file was still loading.
    std::optional<encoding::Encoding> encoding;
    // Read only: the file named an encoding this build does not know (a later version wrote
    // it), and `encoding` is UTF-8 in its place.
    bool encoding_unknown = false;
    std::optional<encoding::Eol> eol;
    std::uint64_t anchor = 0;
    std::uint64_t head = 0;
    std::uint64_t top_line = 0;

    friend bool operator==(const SessionTab&, const SessionTab&) = default;
};

struct Session {
    std::vector<SessionTab> tabs;
    // The current tab's index in the window's tab list when the session was written.
    std::uint64_t active = 0;

    friend bool operator==(const Session&, const Session&) = default;
};

// The record the text describes; nothing when it is not one session object: a repeated key,
// a required key missing ("tabs", "active"; in a tab "untitled_no", "anchor", "head",
// "top_line"), a value of the wrong type or out of range, an unknown line-ending name, or
// anything after the object. Unknown keys are skipped; an unknown encoding name reads as
// UTF-8, so one tab from a later version does not cost every other tab.
std::optional<Session> parse_session(std::string_view text);

// The file's text: one key per line in field order, two-space indent, no final newline.
// Nothing when a path is not valid Unicode, since JSON cannot hold it.
std::optional<std::string> serialise_session(const Session& session);

} // namespace tovrin::persist
