// Writing a file the program owns so that no failure loses what was there. The bytes go to a
// new file beside the target, are flushed and take the target's place in one rename, so a
// crash leaves the old contents or the new ones, never a mix. Only where that way is closed
// (the new file cannot be made, cannot be given the target's owner, or cannot take the
// target's place: permissions, a share lock) are the bytes written into the target itself,
// and the old contents go back when that write fails. A failure of the write itself (a full
// disk, an I/O error) is reported and leaves the target as it was: no other way of writing
// would fare better.

#include "platform/owned_file_steps.h"
#include "platform/platform.h"

#include <optional>
#include <system_error>

namespace tovrin::platform {
namespace {

void remove_quietly(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

struct InPlaceError {
    std::string message;
    bool target_intact = true;
};

// Overwrites the target; a write that fails after it began puts the old contents back, or
// removes the file when there was none before.
std::expected<void, InPlaceError> overwrite_restoring(const std::filesystem::path& target,
                                                      ByteSource& bytes,
                                                      const std::optional<std::string>& old,
                                                      bool owner_only) {
    auto written = owned_file::overwrite(target, bytes, !old, owner_only);
    if (written) {
        return {};
    }
    bool intact = !written.error().began;
    if (!intact) {
        if (old) {
            ViewSource old_bytes(*old);
            intact = owned_file::overwrite(target, old_bytes, false, owner_only).has_value();
        } else {
            std::error_code error;
            std::filesystem::remove(target, error);
            intact = !error;
        }
    }
    return std::unexpected(InPlaceError{std::move(written.error().message), intact});
}

// The copy a write in place secures is named apart from the temporaries ("settings.tmp" gives
// "settings.old.tmp"): after a crash in the middle of that write it holds the only whole
// contents, and must never be taken for a temporary left behind.
std::filesystem::path copy_name_for(const std::filesystem::path& temporary) {
    std::filesystem::path name = temporary.stem();
    name += ".old";
    name += temporary.extension();
    return temporary.parent_path() / name;
}

// The write into the target itself, for a file with several names, which a rename would
// split, and where no new file can take the target's place or keep its owner. A copy of the
// old contents beside the target outlasts a crash during the write; it is removed once the
// target is whole again. Where no copy can be made, the copy in memory still covers a
// failed write.
std::expected<void, std::string> write_in_place(const std::filesystem::path& target,
                                                ByteSource& bytes, bool exists,
                                                const std::filesystem::path& temporary,
                                                const OwnedFileOptions& options) {
    std::optional<std::string> old;
    std::optional<std::filesystem::path> copy;
    if (exists) {
        auto contents = read_file(target);
        if (!contents) {
            return std::unexpected(std::move(contents.error()));
        }
        old = std::move(*contents);
        auto secured = owned_file::write_new_file(
            copy_name_for(temporary), *old, target,
            {.role = owned_file::NewFileRole::Copy, .owner_only = options.owner_only});
        if (secured) {
            copy = std::move(secured->name);
        } else if (secured.error().began) {
            return std::unexpected(std::move(secured.error().message));
        }
    }
    auto written = overwrite_restoring(target, bytes, old, options.owner_only);
    if (written) {
        if (copy) {
            remove_quietly(*copy);
        }
        return {};
    }
    std::string message = std::move(written.error().message);
    if (!copy) {
        return std::unexpected(std::move(message));
    }
    if (written.error().target_intact) {
        remove_quietly(*copy);
    } else {
        message += " The old contents are kept in " + path_to_text(*copy) + ".";
    }
    return std::unexpected(std::move(message));
}

} // namespace

std::expected<void, std::string> write_owned_file(const std::filesystem::path& target,
                                                  ByteSource& bytes,
                                                  const std::filesystem::path& temporary,
                                                  const OwnedFileOptions& options) {
    const auto destination = owned_file::link_destination(target);
    if (!destination) {
        return std::unexpected(destination.error());
    }
    const auto links = owned_file::link_count(*destination);
    if (!links) {
        return std::unexpected(links.error());
    }
    // Beside the file itself, so that the rename stays within one folder.
    const std::filesystem::path wanted =
        *destination == target ? temporary : destination->parent_path() / temporary.filename();
    // A rename over a file with other names would leave those names with the old contents.
    if (*links > 1) {
        return write_in_place(*destination, bytes, true, wanted, options);
    }
    const auto written = owned_file::write_new_file(
        wanted, bytes, *destination,
        {.role = owned_file::NewFileRole::Replacement, .owner_only = options.owner_only});
    if (!written) {
        if (written.error().began) {
            return std::unexpected(written.error().message);
        }
        return write_in_place(*destination, bytes, *links == 1, wanted, options);
    }
    if (auto replaced = owned_file::replace(written->name, *destination); !replaced) {
        if (replaced.error().began) {
            return std::unexpected(std::move(replaced.error().message));
        }
        remove_quietly(written->name);
        return write_in_place(*destination, bytes, *links == 1, wanted, options);
    }
    return {};
}

std::expected<void, std::string> write_owned_file(const std::filesystem::path& target,
                                                  std::string_view bytes,
                                                  const std::filesystem::path& temporary,
                                                  const OwnedFileOptions& options) {
    ViewSource source(bytes);
    return write_owned_file(target, source, temporary, options);
}

namespace owned_file {

std::expected<NewFile, StepError> write_new_file(const std::filesystem::path& wanted,
                                                 std::string_view bytes,
                                                 const std::filesystem::path& like,
                                                 NewFileOptions options) {
    ViewSource source(bytes);
    return write_new_file(wanted, source, like, options);
}

std::filesystem::path new_file_name(const std::filesystem::path& wanted, int attempt) {
    if (attempt == 0) {
        return wanted;
    }
    std::filesystem::path name = wanted.stem();
    name += "-";
    name += std::to_string(attempt);
    name += wanted.extension();
    return wanted.parent_path() / name;
}

} // namespace owned_file
} // namespace tovrin::platform
