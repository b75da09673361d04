#pragma once
// The "session" folder in the data folder: "session.json" and one unsaved-text file per
// modified tab ("tab-<id>.txt", UTF-8 with LF breaks, exactly the document's text).

#include "persist/session_json.h"
#include "platform/file_lock.h"
#include "text/text_buffer.h"

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>

namespace tovrin::persist {

// The longest text (in characters) the session keeps as unsaved text.
inline constexpr std::uint64_t max_session_text_chars = 0x3FFFFFF;

// A session file larger than this is rejected without being read.
inline constexpr std::uintmax_t max_session_file_size = 64 * 1024 * 1024;

std::filesystem::path session_folder(const std::filesystem::path& data_folder);
std::string unsaved_text_name(std::uint64_t tab_id);
// The tab id in a name unsaved_text_name made; nothing for any other name.
std::optional<std::uint64_t> tab_id_of_unsaved_text(std::string_view name);

// The folder's lock, which the one window that reads and writes the session holds for its
// whole life. The folder is made (for this user alone) when it is missing. `wait`: how long
// to wait for a window that is letting go of it.
std::expected<platform::FileLock, platform::FileLockError>
lock_session_folder(const std::filesystem::path& folder, std::chrono::milliseconds wait);

enum class SessionFileState : std::uint8_t {
    Missing,
    Accepted,
    // There, but it cannot be read or is not a session: it may still name unsaved texts.
    Damaged,
};

struct SessionReading {
    SessionFileState state = SessionFileState::Missing;
    // The records, when accepted.
    Session session;
};

SessionReading read_session(const std::filesystem::path& folder);

// Moves a damaged "session.json" to "session.json.invalid" (replacing an older one), so a
// new session is never written over it.
std::expected<void, std::string> keep_damaged_session(const std::filesystem::path& folder);
std::filesystem::path damaged_session_path(const std::filesystem::path& folder);

// The highest tab id among the folder's unsaved-text file names; nothing when it holds none.
std::optional<std::uint64_t> highest_unsaved_text_id(const std::filesystem::path& folder);

// The unsaved text the session names, with any CR LF or lone CR as LF; nothing when it cannot
// be read, is not UTF-8, or the name is not a plain file name inside the folder.
std::optional<std::string> read_unsaved_text(const std::filesystem::path& folder,
                                             std::string_view name);

// One unsaved text to write: where (a name from unsaved_text_name) and what.
struct UnsavedText {
    std::string name;
    text::TextBuffer text;
};

// Unsaved-text file names.
using UnsavedNames = std::set<std::string>;

// Writes the texts, then "session.json", then cleans up: deletes the texts in `replaced` (the
// ones earlier sessions named or this writer wrote) that the session no longer names, and
// every temporary ("*.tmp") a writer stopped midway left. A text file no session is known to
// have named is never deleted: it may be all that is left of a session that could not be
// read. Each file goes through a temporary renamed over it. A step that fails stops the
// rest, so the folder keeps the last complete session and every text it names; a path that
// JSON cannot hold writes no "session.json" either. Only the holder of the folder's lock
// writes, so no temporary there is another writer's.
std::expected<void, std::string> write_session_files(const std::filesystem::path& folder,
                                                     const Session& session,
                                                     std::span<const UnsavedText> texts,
                                                     const UnsavedNames& replaced);

// The unsaved-text names the session holds.
UnsavedNames unsaved_names(const Session& session);

} // namespace tovrin::persist
