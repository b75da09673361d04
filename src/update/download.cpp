/*
 * Runs an update as a chain in which the first failure ends the job with its text: pick this
 * system's asset, fetch it into memory, hash it, compare the digests, then swap the file in. The
 * swap comes last because it is the step that touches the installed program.
 */
#include "update/download.h"

#include "platform/platform.h"
#include "platform/sha256.h"

#include <algorithm>

namespace tovrin::update {

bool digest_matches(std::string_view computed, std::string_view named) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    // The sizes are compared first because std::equal is given no end for `named` and would read
    // past it if it were shorter.
    return computed.size() == named.size() &&
           std::equal(computed.begin(), computed.end(), named.begin(),
                      [&](char a, char b) { return lower(a) == lower(b); });
}

std::expected<std::filesystem::path, std::string>
install_update(const Info& info, const Fetch& fetch,
               const std::optional<std::filesystem::path>& executable, const Rename& rename) {
    const Asset& asset = own_asset(info);
    auto bytes = fetch(site_address(asset.file));
    if (!bytes) {
        return std::unexpected(std::move(bytes.error()));
    }
    const auto digest = platform::sha256_hex(*bytes);
    if (!digest) {
        return std::unexpected(digest.error());
    }
    if (!digest_matches(*digest, asset.sha256)) {
        return std::unexpected(std::string(
            "The download didn't match its checksum, so nothing was changed. Try again later."));
    }
    if (!executable) {
        return std::unexpected(std::string("The program's own file could not be found."));
    }
    // The download's path is built from the executable's parent folder, so a bare file name would
    // put it in the current folder instead.
    if (!executable->has_parent_path()) {
        return std::unexpected(std::string("no folder"));
    }
    if (auto swapped = swap_executable(*bytes, *executable, rename); !swapped) {
        return std::unexpected(std::move(swapped.error()));
    }
    return *executable;
}

std::expected<std::filesystem::path, std::string> install_over_running_program(const Info& info) {
    return install_update(info, fetch_url, platform::executable_path());
}

} // namespace tovrin::update
