#include "update/check.h"

#include <thread>

namespace tovrin::update {

bool automatic_check_due(bool check_updates, std::int64_t last_check, std::int64_t now) {
    return check_updates && now - last_check > automatic_check_interval_seconds;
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
