#pragma once
// The "session" folder in the data folder: "session.json" and one unsaved-text file per
// modified tab ("tab-<id>.txt", UTF-8 with LF breaks, exactly the document's text).

#include "persist/session_json.h"
#include "text/text_buffer.h"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace tovrin {

// The longest text (in characters) the session keeps as unsaved text.
inline constexpr std::uint64_t max_session_text_chars = 0x3FFFFFF;

// A session file larger than this is rejected without being read.
inline constexpr std::uintmax_t max_session_file_size = 64 * 1024 * 1024;

std::filesystem::path session_folder(const std::filesystem::path& data_folder);
std::string unsaved_text_name(std::uint64_t tab_id);
// The tab id in a name unsaved_text_name made; nothing for any other name.
std::optional<std::uint64_t> tab_id_of_unsaved_text(std::string_view name);

// The recorded session; nothing when the file is missing, unreadable or rejected.
std::optional<Session> read_session(const std::filesystem::path& folder);

// The unsaved text the session names, with any CR LF or lone CR as LF; nothing when it cannot
// be read, is not UTF-8, or the name is not a plain file name inside the folder.
std::optional<std::string> read_unsaved_text(const std::filesystem::path& folder,
                                             std::string_view name);

// One unsaved text to write: where (a name from unsaved_text_name) and what.
struct UnsavedText {
    std::string name;
    TextBuffer text;
};

// Writes the texts, then "session.json", then deletes every ".txt" file of the folder the
// session does not name. Each file goes through a temporary ("tmp") renamed over it. A step
// that fails stops the rest, so the folder keeps the last complete session and every text it
// names; a path that JSON cannot hold writes no "session.json" either.
std::expected<void, std::string> write_session_files(const std::filesystem::path& folder,
                                                     const Session& session,
                                                     std::span<const UnsavedText> texts);

} // namespace tovrin
