/*
 * Turns the text of an update manifest into a complete Info, or into one message that says what is
 * wrong and where. Strict JSON reading comes first; then info_from takes the members in a fixed
 * order and stops at the first complaint, which passes up unchanged until parse_manifest adds a
 * position. own_asset picks from the finished Info the build for the system the program was
 * compiled for.
 */
#include "update/manifest.h"

#include "persist/strict_json.h"

#include <algorithm>

namespace tovrin::update {
namespace {

using Json = nlohmann::json;

std::string with_position(std::string message, persist::TextPosition position) {
    return message + " at line " + std::to_string(position.line) + " column " +
           std::to_string(position.column);
}

// A member's value as text, or the reader's complaint about it.
std::expected<std::string, std::string> text_member(const Json& object, const std::string& key) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return std::unexpected("missing member \"" + key + "\"");
    }
    // Tested before get, which throws on a value of another type; here a wrong type has to come
    // back as a message.
    if (!found->is_string()) {
        return std::unexpected("member \"" + key + "\" is not a string");
    }
    return found->get<std::string>();
}

// A path on the site and nothing else: no scheme or second host, no way up, no Windows
// separators, nothing that changes how the address reads.
bool is_site_path(std::string_view file) {
    // Taking the byte as unsigned keeps those from 0x80 up, as in UTF-8 names, from counting as
    // negative and so as control characters.
    const auto control = [](unsigned char c) { return c < 0x20 || c == 0x7f; };
    // A colon counts only before the first slash, where it could end a scheme: "https:x" is
    // refused, "builds/a:b" passes. Without a slash the whole name is the first segment.
    const std::string_view first_segment = file.substr(0, file.find('/'));
    return !file.empty() && file.front() != '/' && file.find("//") == std::string_view::npos &&
           file.find("..") == std::string_view::npos && file.find('\\') == std::string_view::npos &&
           first_segment.find(':') == std::string_view::npos &&
           std::none_of(file.begin(), file.end(), control);
}

std::expected<Asset, std::string> asset_member(const Json& object, const std::string& key) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return std::unexpected("missing member \"" + key + "\"");
    }
    if (!found->is_object()) {
        return std::unexpected("member \"" + key + "\" is not an object");
    }
    auto file = text_member(*found, "file");
    if (!file) {
        return std::unexpected(file.error());
    }
    auto sha256 = text_member(*found, "sha256");
    if (!sha256) {
        return std::unexpected(sha256.error());
    }
    // The path is judged here, while the key is at hand for the message, so an Asset is built only
    // with a file that passed.
    if (!is_site_path(*file)) {
        return std::unexpected("the file of \"" + key + "\" is not a path on the update site");
    }
    return Asset{std::move(*file), std::move(*sha256)};
}

std::expected<Info, std::string> info_from(const Json& document) {
    if (!document.is_object()) {
        return std::unexpected(std::string("the manifest is not an object"));
    }
    auto version = text_member(document, "version");
    if (!version) {
        return std::unexpected(version.error());
    }
    auto notes = text_member(document, "notes");
    if (!notes) {
        return std::unexpected(notes.error());
    }
    // Both builds are required on either system, so a manifest that lacks one is refused even
    // where the other would be used.
    auto windows = asset_member(document, "windows");
    if (!windows) {
        return std::unexpected(windows.error());
    }
    auto linux_build = asset_member(document, "linux");
    if (!linux_build) {
        return std::unexpected(linux_build.error());
    }
    return Info{std::move(*version), std::move(*notes), std::move(*windows),
                std::move(*linux_build)};
}

} // namespace

std::expected<Info, std::string> parse_manifest(std::string_view text) {
    const auto document = persist::read_strict_json(text);
    if (!document) {
        return std::unexpected(with_position(document.error().message, document.error().position));
    }
    // Errors of the JSON reader carry their own position; those of info_from have none, so they
    // get that of the last character that isn't white space. For "{}" and a line break, the
    // missing "version" is reported at the closing brace.
    auto info = info_from(*document);
    if (!info) {
        // The document itself was well formed: what is wrong with it shows once it has been
        // read to its end.
        const auto end = text.find_last_not_of(" \t\r\n");
        return std::unexpected(with_position(
            info.error(), persist::text_position(text, end == std::string_view::npos ? 0 : end)));
    }
    return info;
}

// The result refers into `info`, which must outlive it; passing a temporary would leave the
// reference dangling after the full expression.
const Asset& own_asset(const Info& info) {
#ifdef _WIN32
    return info.windows;
#else
    return info.linux_build;
#endif
}

} // namespace tovrin::update
