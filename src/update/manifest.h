#pragma once
// The update manifest ("version.json" on the product's web site): what the newest version
// is and where its builds are.

#include <expected>
#include <string>
#include <string_view>

namespace tovrin::update {

// One build: its path on the web site and the SHA-256 digest of the file as hexadecimal.
struct Asset {
    std::string file;
    std::string sha256;
    friend bool operator==(const Asset&, const Asset&) = default;
};

struct Info {
    std::string version;
    std::string notes;
    Asset windows;
    Asset linux_build;
    friend bool operator==(const Info&, const Info&) = default;
};

// Reads a manifest: all four members and both members of each asset are required, none may
// repeat, others are ignored. The error is the reader's message followed by " at line " L
// " column " C; an asset whose file is not a plain path on the site is refused as well, so
// that a manifest can never send the download to another server or outside the site.
std::expected<Info, std::string> parse_manifest(std::string_view text);

// The build this program installs: "windows" on Windows, "linux" elsewhere.
const Asset& own_asset(const Info& info);

} // namespace tovrin::update
