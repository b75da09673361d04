#pragma once
// Downloads through the system's curl, which brings the system's TLS and proxy settings:
// HTTPS only, a time limit for the whole transfer and a size limit for what it brings.

#include <cstddef>
#include <expected>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::update {

// No build of the program comes near this: a server that sends more is refused, so that it
// cannot fill the memory the download is held in.
inline constexpr std::size_t largest_download = std::size_t{256} << 20;

// What curl is asked for a download of `address`.
std::vector<std::string> curl_arguments(std::string_view address);

inline constexpr std::string_view unreachable_site_text =
    "Couldn't reach the update site. Check the connection and try again.";

// The body at the address, or the text to show: "curl isn't available: " and the system's
// reason when curl cannot be started; when curl failed, `unreachable_site_text` and, on a line
// of its own, curl's message when it printed one; "The download is larger than any build could
// be." when more than `largest_download` bytes came, announced or not.
std::expected<std::string, std::string> fetch_url(std::string_view address);

// fetch_url or a stand-in for it.
using Fetch = std::function<std::expected<std::string, std::string>(std::string_view address)>;

// The product web site followed by "/" and `path`.
std::string site_address(std::string_view path);

} // namespace tovrin::update
