#include "persist/session_file.h"

#include "encoding/line_endings.h"
#include "platform/error_text.h"
#include "platform/platform.h"

#include <charconv>
#include <system_error>
#include <vector>

namespace tovrin::persist {
namespace {

std::filesystem::path temporary_for(const std::filesystem::path& target) {
    auto temporary = target;
    // Swaps the extension and keeps the folder: "tab-7.txt" gives "tab-7.tmp" and "session.json"
    // gives "session.tmp".
    temporary.replace_extension("tmp");
    return temporary;
}

std::expected<void, std::string> write_through_temporary(const std::filesystem::path& target,
                                                         std::string_view bytes) {
    return platform::write_owned_file(target, bytes, temporary_for(target), {.owner_only = true});
}

// Only a name the folder itself holds: never a way out of it.
bool plain_file_name(std::string_view name) {
    // The filename of ".." is ".." itself, so the dot names need their own test. The character
    // search also catches a backslash or colon on systems where the path type takes them as
    // ordinary letters.
    const std::filesystem::path path = platform::path_from_text(name);
    return !name.empty() && path.filename() == path && name != "." && name != ".." &&
           name.find_first_of("/\\:") == std::string_view::npos;
}

// The names of the folder's files; an error ends the listing early.
std::vector<std::string> file_names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        names.push_back(platform::path_to_text(entries->path().filename()));
    }
    return names;
}

void clean_up(const std::filesystem::path& folder, const Session& session,
              const UnsavedNames& replaced) {
    const UnsavedNames named = unsaved_names(session);
    for (const std::string& name : file_names(folder)) {
        const bool replaced_text = replaced.contains(name) && !named.contains(name);
        if (replaced_text || name.ends_with(".tmp")) {
            std::error_code ignored;
            std::filesystem::remove(folder / platform::path_from_text(name), ignored);
        }
    }
}

} // namespace

std::filesystem::path session_folder(const std::filesystem::path& data_folder) {
    return data_folder / "session";
}

std::string unsaved_text_name(std::uint64_t tab_id) {
    return "tab-" + std::to_string(tab_id) + ".txt";
}

std::optional<std::uint64_t> tab_id_of_unsaved_text(std::string_view name) {
    constexpr std::string_view prefix = "tab-";
    constexpr std::string_view suffix = ".txt";
    if (!name.starts_with(prefix) || !name.ends_with(suffix)) {
        return std::nullopt;
    }
    // "tab-12.txt" has 10 characters, so 10 - 4 - 4 leaves "12". Prefix and suffix cannot overlap,
    // so the subtraction does not wrap.
    const std::string_view digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    std::uint64_t id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // from_chars stops at the first non-digit, so "tab-12x.txt" fails the end test; a number
    // beyond 64 bits fails through error.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return id;
}

std::expected<platform::FileLock, platform::FileLockError>
lock_session_folder(const std::filesystem::path& folder, std::chrono::milliseconds wait) {
    if (auto made = platform::make_owner_only_folder(folder); !made) {
        return std::unexpected(platform::FileLockError{
            .failure = platform::FileLockFailure::Unavailable, .message = made.error()});
    }
    return platform::FileLock::take_within(folder / "session.lock", wait);
}

SessionReading read_session(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / "session.json";
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return {};
    }
    const SessionReading damaged{.state = SessionFileState::Damaged, .session = {}};
    if (std::filesystem::file_size(path, error) > max_session_file_size && !error) {
        return damaged;
    }
    const auto text = platform::read_file(path);
    if (!text || text->size() > max_session_file_size) {
        return damaged;
    }
    auto session = parse_session(*text);
    if (!session) {
        return damaged;
    }
    return {.state = SessionFileState::Accepted, .session = std::move(*session)};
}

std::filesystem::path damaged_session_path(const std::filesystem::path& folder) {
    return folder / "session.json.invalid";
}

std::expected<void, std::string> keep_damaged_session(const std::filesystem::path& folder) {
    const std::filesystem::path kept = damaged_session_path(folder);
    std::error_code error;
    std::filesystem::remove(kept, error); // rename does not replace a file everywhere
    std::filesystem::rename(folder / "session.json", kept, error);
    if (error) {
        return std::unexpected(platform::error_text(error));
    }
    return {};
}

std::optional<std::uint64_t> highest_unsaved_text_id(const std::filesystem::path& folder) {
    std::optional<std::uint64_t> highest;
    for (const std::string& name : file_names(folder)) {
        if (const auto id = tab_id_of_unsaved_text(name); id && (!highest || *id > *highest)) {
            highest = id;
        }
    }
    return highest;
}

UnsavedNames unsaved_names(const Session& session) {
    UnsavedNames names;
    for (const SessionTab& tab : session.tabs) {
        if (tab.unsaved) {
            names.insert(*tab.unsaved);
        }
    }
    return names;
}

std::optional<std::string> read_unsaved_text(const std::filesystem::path& folder,
                                             std::string_view name) {
    if (!plain_file_name(name)) {
        return std::nullopt;
    }
    auto text = platform::read_file(folder / platform::path_from_text(name));
    if (!text) {
        return std::nullopt;
    }
    if (!encoding::normalise_and_check_utf8(*text).valid_utf8) {
        return std::nullopt;
    }
    return std::move(*text);
}

std::expected<void, std::string> write_session_files(const std::filesystem::path& folder,
                                                     const Session& session,
                                                     std::span<const UnsavedText> texts,
                                                     const UnsavedNames& replaced) {
    if (auto made = platform::make_owner_only_folder(folder); !made) {
        return made;
    }
    for (const UnsavedText& text : texts) {
        if (auto written = write_through_temporary(folder / text.name, text.text.to_string());
            !written) {
            return written;
        }
    }
    const auto json = serialise_session(session);
    if (!json) {
        return std::unexpected(std::string("a path is not valid Unicode"));
    }
    if (auto written = write_through_temporary(folder / "session.json", *json); !written) {
        return written;
    }
    clean_up(folder, session, replaced);
    return {};
}

} // namespace tovrin::persist
