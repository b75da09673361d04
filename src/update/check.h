#pragma once
// The update check: when one runs by itself, and what its worker does.

#include "update/fetch.h"
#include "update/manifest.h"

#include <chrono>
#include <cstdint>
#include <expected>
#include <string>

namespace tovrin::update {

// An automatic check runs at start when checks are on and the last one finished more than
// 20 hours ago; a clock set back (the last check in the future) waits.
inline constexpr std::int64_t automatic_check_interval_seconds = 72'000;
inline constexpr std::chrono::seconds automatic_check_delay{4};
bool automatic_check_due(bool check_updates, std::int64_t last_check, std::int64_t now);

// The manifest's address on the product web site.
std::string manifest_address();

// The worker's work after its delay: the manifest fetched and read. A failure is the text a
// manual check shows: fetch_url's, or "Couldn't check for updates: " and the reader's message.
std::expected<Info, std::string> fetch_manifest(const Fetch& fetch);

// The whole check worker: the delay slept, then the manifest fetched through curl.
std::expected<Info, std::string> check_after_delay(std::chrono::seconds delay);

} // namespace tovrin::update
