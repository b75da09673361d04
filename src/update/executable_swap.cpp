#include "update/executable_swap.h"

#include "launch/command_line.h"
#include "platform/error_text.h"
#include "platform/owned_file_steps.h"

namespace tovrin::update {
namespace fs = std::filesystem;
namespace {

// The new file, flushed to the disk before it is renamed into place, so that a crash never
// leaves a cut-off program under the executable's name, and made with the executable's mode
// so that the new program can be started the way the old one was. Whatever holds the name
// (the leftover of an earlier try, or a link planted to make the update overwrite the file it
// points to) is removed first, never followed, and the file is made new and exclusively; a
// name that cannot be freed gives way to the next free one. Returns the name written.
std::expected<fs::path, std::string> write_download(std::string_view bytes, const fs::path& path,
                                                    const fs::path& executable) {
    std::error_code ignored;
    fs::remove(path, ignored);
    auto written = platform::owned_file::write_new_file(
        path, bytes, executable, {.role = platform::owned_file::NewFileRole::Copy});
    if (!written) {
        return std::unexpected(std::move(written.error().message));
    }
    return std::move(written->name);
}

} // namespace

fs::path download_file_path(const fs::path& executable) {
    return executable.parent_path() / ".tovrin-notepad-update.new";
}

std::expected<void, std::string> rename_file(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error) {
        return std::unexpected(platform::error_text(error));
    }
    return {};
}

std::expected<void, std::string> swap_executable(std::string_view bytes, const fs::path& executable,
                                                 const Rename& rename) {
    const fs::path old = launch::old_executable_path(executable);
    if (old == executable) {
        // Its ".old" name is its own: moving it aside would leave nothing to roll back to.
        return std::unexpected(std::string("Couldn't replace the app: its name ends in .old"));
    }
    const auto written = write_download(bytes, download_file_path(executable), executable);
    if (!written) {
        return std::unexpected("Couldn't write the update: " + written.error());
    }
    std::error_code ignored;
    fs::remove(old, ignored);
    if (auto aside = rename(executable, old); !aside) {
        return std::unexpected("Couldn't replace the app: " + aside.error());
    }
    if (auto in_place = rename(*written, executable); !in_place) {
        (void)rename(old, executable);
        return std::unexpected("Couldn't replace the app: " + in_place.error());
    }
    return {};
}

} // namespace tovrin::update
