#include "update/fetch.h"

#include "encoding/utf8.h"
#include "integration/product.h"
#include "platform/platform.h"
#ifdef _WIN32
#include "platform/system_program.h"
#endif

namespace tovrin::update {
namespace {

// curl's exit code when the announced size passes --max-filesize.
constexpr int curl_file_too_large = 63;

std::filesystem::path curl_program() {
#ifdef _WIN32
    // The system's own copy by its full path: never one planted in the current folder.
    return platform::system_program(L"curl.exe");
#else
    return "curl";
#endif
}

// Invalid UTF-8 becomes U+FFFD, white space at both ends goes.
std::string message_text(const std::string& error_output) {
    const std::string text = encoding::decode_utf8_lossy(error_output).text;
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

} // namespace

std::vector<std::string> curl_arguments(std::string_view address) {
    // -q first: no .curlrc may add options; --globoff: braces and brackets in an address
    // are characters, not a list of addresses.
    return {"-q",
            "--globoff",
            "-fsSL",
            "--max-time",
            "120",
            "--proto",
            "=https",
            "-A",
            "TovrinNotepad/" + std::string(integration::product_version),
            "--max-filesize",
            std::to_string(largest_download),
            std::string(address)};
}

std::expected<std::string, std::string> fetch_url(std::string_view address) {
    const auto arguments = curl_arguments(address);
    // curl's own size limit holds only for a server that announces the size.
    auto result = platform::run_hidden(curl_program(), arguments, largest_download);
    if (!result) {
        return std::unexpected("curl isn't available: " + result.error());
    }
    if (result->output_over_limit || result->exit_code == curl_file_too_large) {
        return std::unexpected(std::string("The download is larger than any build could be."));
    }
    if (result->exit_code != 0) {
        std::string message(unreachable_site_text);
        if (const std::string detail = message_text(result->standard_error); !detail.empty()) {
            message += "\n" + detail;
        }
        return std::unexpected(std::move(message));
    }
    return std::move(result->standard_output);
}

std::string site_address(std::string_view path) {
    return std::string(integration::product_website) + "/" + std::string(path);
}

} // namespace tovrin::update
