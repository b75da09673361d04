#pragma once
// The download job: the new build fetched, checked against its digest and swapped in.

#include "update/executable_swap.h"
#include "update/fetch.h"
#include "update/manifest.h"

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::update {

// Whether a computed digest (lower-case hexadecimal) is the one the manifest names: same
// length, same letters with ASCII case ignored.
bool digest_matches(std::string_view computed, std::string_view named);

// Downloads this system's build of `info` and puts it in the place of `executable`; returns
// that path. Nothing on disk changes unless the digest matches.
std::expected<std::filesystem::path, std::string>
install_update(const Info& info, const Fetch& fetch,
               const std::optional<std::filesystem::path>& executable,
               const Rename& rename = rename_file);

// The download job: install_update for the running executable through curl.
std::expected<std::filesystem::path, std::string> install_over_running_program(const Info& info);

} // namespace tovrin::update
