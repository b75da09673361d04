// Any manifest a server may send: the reader never crashes, an accepted one only ever points
// at a path on the product's own site, and its version compares sanely with any other.

#include "integration/product.h"
#include "update/fetch.h"
#include "update/manifest.h"
#include "update/version.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace tovrin::update;

bool stays_on_the_site(const Asset& asset) {
    const std::string address = site_address(asset.file);
    const std::string site = std::string(tovrin::integration::product_website) + "/";
    const std::string_view path = std::string_view(address).substr(site.size());
    const auto control = [](unsigned char c) { return c < 0x20 || c == 0x7f; };
    return address.starts_with(site) && !path.empty() && !path.starts_with('/') &&
           path.find("//") == std::string_view::npos && path.find("..") == std::string_view::npos &&
           path.find('\\') == std::string_view::npos &&
           std::none_of(path.begin(), path.end(), control);
}

void check_ordering(std::string_view a, std::string_view b) {
    if (is_newer_version(a, a) || (is_newer_version(a, b) && is_newer_version(b, a))) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check_ordering(text, "1.0.0");
    const auto info = parse_manifest(text);
    if (!info) {
        return 0;
    }
    if (!stays_on_the_site(info->windows) || !stays_on_the_site(info->linux_build)) {
        std::abort();
    }
    check_ordering(info->version, tovrin::integration::product_version);
    return 0;
}
