#include "persist/session_file.h"

#include "encoding/line_endings.h"
#include "platform/platform.h"

#include <charconv>
#include <set>
#include <system_error>

namespace tovrin {
namespace {

std::filesystem::path temporary_for(const std::filesystem::path& target) {
    auto temporary = target;
    temporary.replace_extension("tmp");
    return temporary;
}

std::expected<void, std::string> write_through_temporary(const std::filesystem::path& target,
                                                         std::string_view bytes) {
    return platform::write_owned_file(target, bytes, temporary_for(target), {.owner_only = true});
}

// Only a name the folder itself holds: never a way out of it.
bool plain_file_name(std::string_view name) {
    const std::filesystem::path path = platform::path_from_text(name);
    return !name.empty() && path.filename() == path && name != "." && name != ".." &&
           name.find_first_of("/\\:") == std::string_view::npos;
}

void delete_unnamed_texts(const std::filesystem::path& folder, const Session& session) {
    std::set<std::string> named;
    for (const SessionTab& tab : session.tabs) {
        if (tab.unsaved) {
            named.insert(*tab.unsaved);
        }
    }
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::path& path = entries->path();
        if (path.extension() == ".txt" &&
            !named.contains(platform::path_to_text(path.filename()))) {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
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
    const std::string_view digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    std::uint64_t id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return id;
}

std::optional<Session> read_session(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / "session.json";
    std::error_code error;
    if (std::filesystem::file_size(path, error) > max_session_file_size && !error) {
        return std::nullopt;
    }
    const auto text = platform::read_file(path);
    if (!text || text->size() > max_session_file_size) {
        return std::nullopt;
    }
    return parse_session(*text);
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
    if (!normalise_and_check_utf8(*text).valid_utf8) {
        return std::nullopt;
    }
    return std::move(*text);
}

std::expected<void, std::string> write_session_files(const std::filesystem::path& folder,
                                                     const Session& session,
                                                     std::span<const UnsavedText> texts) {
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
    delete_unnamed_texts(folder, session);
    return {};
}

} // namespace tovrin
