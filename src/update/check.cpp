#include "update/check.h"

#include <thread>

namespace tovrin::update {

// The difference in unsigned arithmetic, which cannot overflow: once the last check is not
// after now, it is exact for any two values.
bool automatic_check_due(bool check_updates, std::int64_t last_check, std::int64_t now) {
    if (!check_updates || last_check > now) {
        return false;
    }
    const std::uint64_t since =
        static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(last_check);
    return since > static_cast<std::uint64_t>(automatic_check_interval_seconds);
}

std::string manifest_address() {
    return site_address("version.json");
}

std::expected<Info, std::string> fetch_manifest(const Fetch& fetch) {
    auto body = fetch(manifest_address());
    if (!body) {
        return std::unexpected(std::move(body.error()));
    }
    auto info = parse_manifest(*body);
    if (!info) {
        return std::unexpected("Couldn't check for updates: " + info.error());
    }
    return info;
}

std::expected<Info, std::string> check_after_delay(std::chrono::seconds delay) {
    std::this_thread::sleep_for(delay);
    return fetch_manifest(fetch_url);
}

} // namespace tovrin::update
