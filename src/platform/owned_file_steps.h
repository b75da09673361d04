#pragma once
// The steps of writing a file the program owns that each system takes its own way. Which
// step follows which, and what a failure of each leads to, is owned_file_write.cpp's.

#include "platform/byte_source.h"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tovrin::platform::owned_file {

// A failed step. `began` tells a failure of the work itself (a write that ran out of space
// or broke off midway, a replacement that happened but could not be flushed) from one that
// came before any of it (the file could not be created, opened or renamed), after which
// another way of writing may still work.
struct StepError {
    std::string message;
    bool began = false;
};

// The file a target names: symbolic links in its last component are followed to the file
// itself, so that replacing it leaves a link a link. A link that points nowhere gives the
// path it points to.
std::expected<std::filesystem::path, std::string>
link_destination(const std::filesystem::path& target);

// How many names the file has: 0 when it does not exist. A folder, or anything else that is
// not a plain file, gives the system's error.
std::expected<std::uint64_t, std::string> link_count(const std::filesystem::path& path);

// What a new file is to the file it is made `like`.
enum class NewFileRole {
    // It takes that file's place, so it must have that file's owner and group: a file handed
    // to whoever saves would lock its owner out. It is written under one of the temporary
    // names, where one left by a crash is removed.
    Replacement,
    // It stands beside that file with its permissions: a copy of its contents secured while
    // that file is written in place, a new build of the program. The owner is carried over
    // where the system allows.
    Copy,
};

struct NewFileOptions {
    NewFileRole role = NewFileRole::Replacement;
    // Only the owner may read and write the file (POSIX), whatever `like` allows.
    bool owner_only = false;
};

// A file write_new_file made. While `hold` lives the file stays open and, where the system
// can lock it, locked, so that no other write takes it for one a crash left behind.
struct NewFile {
    std::filesystem::path name;
    std::shared_ptr<void> hold;
};

// Creates a new file at `wanted` or, where that name is taken, at the first free one of
// new_file_name's variants, gives it the owner and permissions of `like` where the system
// keeps them on the file itself, and writes and flushes the bytes, its name included. What
// holds a name is neither opened for writing nor followed; for a replacement, a temporary a
// crash left there (one this program wrote, no longer held by any write) is removed and its
// name used. A replacement that cannot be given the owner and group of `like` is not written
// (the error has not `began`). When the write fails the new file is removed again.
std::expected<NewFile, StepError> write_new_file(const std::filesystem::path& wanted,
                                                 ByteSource& bytes,
                                                 const std::filesystem::path& like,
                                                 NewFileOptions options);
std::expected<NewFile, StepError> write_new_file(const std::filesystem::path& wanted,
                                                 std::string_view bytes,
                                                 const std::filesystem::path& like,
                                                 NewFileOptions options);

// Puts `replacement` in the place of `target`, which may not exist, and flushes the change.
std::expected<void, StepError> replace(const std::filesystem::path& replacement,
                                       const std::filesystem::path& target);

// Writes the bytes over the file's contents, cuts it to their length and flushes it. With
// `create` the file must not exist yet and is made. With `owner_only` the file is narrowed
// to its owner (POSIX) before the bytes go in.
std::expected<void, StepError> overwrite(const std::filesystem::path& path, ByteSource& bytes,
                                         bool create, bool owner_only);

// The names write_new_file tries: `wanted` itself, then "stem-1.ext" to "stem-99.ext".
inline constexpr int new_file_name_count = 100;
std::filesystem::path new_file_name(const std::filesystem::path& wanted, int attempt);

} // namespace tovrin::platform::owned_file
