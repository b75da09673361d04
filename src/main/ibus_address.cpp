/*
 * Two pure text steps for finding the ibus daemon: the first turns a display name into the path of
 * its address file, the second picks the address and process id out of that file's text. Neither
 * reads the file or the environment; the caller does.
 */
#include "main/ibus_address.h"

#include <charconv>

namespace tovrin::runner {

std::optional<std::filesystem::path> ibus_address_file(const std::filesystem::path& config_home,
                                                       std::string_view machine_id,
                                                       std::string_view display) {
    // The last colon splits the name: ":0.0" gives an empty host and "0.0", cut to "0", so the
    // file name ends in "-unix-0". "box:10" gives "-box-10".
    const std::size_t colon = display.rfind(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view host = display.substr(0, colon);
    std::string_view number = display.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    if (number.empty()) {
        return std::nullopt;
    }
    if (host.empty()) {
        host = "unix";
    }
    std::string name(machine_id);
    name.append("-").append(host).append("-").append(number);
    return config_home / "ibus" / "bus" / name;
}

std::optional<IbusAddressFile> read_ibus_address_file(std::string_view text) {
    constexpr std::string_view address_key = "IBUS_ADDRESS=";
    constexpr std::string_view pid_key = "IBUS_DAEMON_PID=";
    IbusAddressFile file;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; the rest of the text is then consumed, which ends the
        // loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.starts_with(address_key)) {
            file.address = line.substr(address_key.size());
        } else if (line.starts_with(pid_key)) {
            const std::string_view digits = line.substr(pid_key.size());
            long pid = 0;
            const auto [rest, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), pid);
            // The whole value must be a positive number that fits: "12x", "0" or an overflowing
            // one leaves daemon_pid as it was, and the address still counts.
            if (error == std::errc() && rest == digits.data() + digits.size() && pid > 0) {
                file.daemon_pid = pid;
            }
        }
    }
    if (file.address.empty()) {
        return std::nullopt;
    }
    return file;
}

} // namespace tovrin::runner
