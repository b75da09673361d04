#pragma once
// The only door to the operating system. Everything above this layer speaks UTF-8 strings
// and std::filesystem::path; conversions to the OS's own string types happen in the
// posix/ and win32/ implementations behind these declarations.

#include "platform/byte_source.h"

#include <atomic>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::platform {

// --- Strings and paths -------------------------------------------------------------------

// The path as UTF-8 text; anything that is not valid Unicode becomes U+FFFD.
std::string path_to_text(const std::filesystem::path& path);
// A path from UTF-8 text (wide on Windows).
std::filesystem::path path_from_text(std::string_view text);
// Whether the path converts to Unicode text without loss.
bool path_is_unicode(const std::filesystem::path& path);

// Whether two paths name the same file as the system compares names: on Windows letter case
// is ignored the way NTFS ignores it (each UTF-16 unit upper-cased on its own, no expansions
// such as "ß" to "SS"); elsewhere names are bytes and must be equal. Neither path is
// resolved: callers compare canonical paths.
bool same_path(const std::filesystem::path& a, const std::filesystem::path& b);

// The process's arguments as OS strings, without the program path. On Windows they are
// taken from the wide command line, not from argv.
std::vector<std::filesystem::path> command_line_arguments(int argc, char** argv);

// --- Environment and folders ---------------------------------------------------------------

// The value of an environment variable as UTF-8, or nothing when it is not set.
std::optional<std::string> env(std::string_view name);

// The system's temporary folder.
std::filesystem::path temp_folder();

// The program's data folder (not created here, but for the last case). Windows:
// %APPDATA%\TovrinNotepad, else the temporary folder's TovrinNotepad. Elsewhere:
// $APPDATA/TovrinNotepad, else $XDG_CONFIG_HOME/TovrinNotepad, else
// ~/.config/TovrinNotepad, else, with no home folder at all, the temporary folder's
// TovrinNotepad, made there for this user alone (0700), or, when another user holds that
// name, TovrinNotepad-<user id> or a new folder of its own.
std::filesystem::path data_folder();

// The running executable, when the system can tell.
std::optional<std::filesystem::path> executable_path();

// --- Files -----------------------------------------------------------------------------------

// Opaque last-write stamp: two readings of an untouched file compare equal, any rewrite
// compares different.
struct FileTime {
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
    friend bool operator==(const FileTime&, const FileTime&) = default;
};

// Lets the calling thread, and on Linux the threads it starts, give way to the others of the
// process for the processor: for long work in the background, so that the UI thread keeps its
// pace. A hint: where the system refuses, nothing changes.
void lower_thread_priority();

// How many bytes of a file a read has taken in so far; the reader adds to it while another
// thread may watch it grow.
using ReadProgress = std::atomic<std::uint64_t>;

// The whole file. The error text is the operating system's message. With `progress`, every
// stretch read is added to it as it arrives.
std::expected<std::string, std::string> read_file(const std::filesystem::path& path,
                                                  ReadProgress* progress = nullptr);

struct OwnedFileOptions {
    // Only the owner may read and write the file (POSIX), whatever it allowed before: for
    // the settings and the session.
    bool owner_only = false;
};

// Writes a file the program owns (settings, session, saved documents) so that a failure
// never loses what was there. The bytes go to a new file at `temporary` (or, when that name
// is taken, at "stem-1.ext" and so on: an existing file there is left alone unless it is a
// temporary this program left behind in a crash, which no running write holds), are flushed
// and renamed over `target`. Only when the new file cannot be created, cannot be given the
// target's owner and group, or cannot take the target's place are the bytes written into
// `target` directly, and then its old contents are put back if that write fails; a write
// that fails for lack of space or midway is reported with the target untouched. A
// symbolically linked target is written through its links to the file itself, with the
// temporary beside that file; a target with several hard links is written in place (after
// a copy of it is secured beside it as "stem.old.ext", removed afterwards), so every name
// shows the new contents. The replacement keeps the target's permissions, owner and group,
// and where the process may its set-ID bits. The error is the system's message for the step
// that failed.
// The bytes come from `bytes` stretch by stretch, and as often as a fallback needs them.
std::expected<void, std::string> write_owned_file(const std::filesystem::path& target,
                                                  ByteSource& bytes,
                                                  const std::filesystem::path& temporary,
                                                  const OwnedFileOptions& options = {});
std::expected<void, std::string> write_owned_file(const std::filesystem::path& target,
                                                  std::string_view bytes,
                                                  const std::filesystem::path& temporary,
                                                  const OwnedFileOptions& options = {});

// The canonical absolute form. On Windows a "\\?\" prefix is removed unless "UNC" follows
// or the path without it would be MAX_PATH (260) characters or longer.
std::expected<std::filesystem::path, std::string> canonical_path(const std::filesystem::path& path);

// Creates the file when it is missing and lets only its owner read and write it (POSIX), so
// that a secret can be written into it. On Windows the data folder, in the user's profile,
// is already the user's alone: nothing is done.
std::expected<void, std::string> make_owner_only_file(const std::filesystem::path& path);

// Creates the folder, and any missing parents, and lets only its owner in (POSIX: mode 0700;
// an existing folder of this user's is narrowed to it). A folder that is a symbolic link or
// belongs to another user is refused. On Windows the folder is created.
std::expected<void, std::string> make_owner_only_folder(const std::filesystem::path& folder);

// The last-write time, or nothing when the metadata cannot be read. Call it qualified
// (platform::last_write_time) inside this namespace too: argument-dependent lookup also
// finds std::filesystem::last_write_time, and the unqualified call is ambiguous.
std::optional<FileTime> last_write_time(const std::filesystem::path& path);

// --- Processes -------------------------------------------------------------------------------

struct ProcessResult {
    int exit_code = 0;
    std::string standard_output;
    std::string standard_error;
    // The child wrote more than the limit to one of its streams and was ended for it; that
    // stream holds the limit's worth of bytes.
    bool output_over_limit = false;
};

inline constexpr std::size_t no_output_limit = std::numeric_limits<std::size_t>::max();

// Runs a program without a console window and waits for it, capturing its output.
// A program named without a folder is searched for in PATH. The error is returned when it
// could not be started; a program killed by a signal (POSIX) exits with 128 + the signal.
// A child that writes more than `output_limit` bytes to either stream is ended at once, so
// that no program can fill this process's memory.
std::expected<ProcessResult, std::string> run_hidden(const std::filesystem::path& program,
                                                     std::span<const std::string> arguments,
                                                     std::size_t output_limit = no_output_limit);

// The running process's id.
std::uint64_t process_id();

// Starts a program and does not wait for it. Returns whether it started.
bool start_detached(const std::filesystem::path& program, std::span<const std::string> arguments);

// Writes UTF-8 text to the process's standard output and reports whether all of it got there.
// A Windows program of the GUI subsystem has no standard output when it was started from a
// console without a redirection: the text then goes to the console of the parent process,
// and nowhere when there is none.
bool write_standard_output(std::string_view text);

// --- Desktop -----------------------------------------------------------------------------------

// Opts the process into per-monitor DPI awareness (Windows); nothing elsewhere.
void enable_per_monitor_dpi();

// Whether the desktop prefers a dark theme; nothing when the system does not say (on
// Linux: GTK_THEME unset).
std::optional<bool> system_prefers_dark();

// A font file for a family name through the system's font matcher (fontconfig), only when
// the match really is that family. Always nothing on Windows, where fonts are found by
// file name in the font folders.
std::optional<std::filesystem::path> find_font_family(std::string_view family);

} // namespace tovrin::platform
