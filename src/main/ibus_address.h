#pragma once
// Where the ibus daemon of this display listens, found as ibus's own clients find it: the
// IBUS_ADDRESS variable, else the address file the daemon writes for the display.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::runner {

// The daemon's address file for an X display name ("host:number.screen"): under the
// configuration folder, ibus/bus/<machine id>-<host, or "unix">-<number>. Nothing for a name
// without a display number.
std::optional<std::filesystem::path> ibus_address_file(const std::filesystem::path& config_home,
                                                       std::string_view machine_id,
                                                       std::string_view display);

struct IbusAddressFile {
    std::string address;
    // The daemon that wrote it, when the file says.
    std::optional<long> daemon_pid;
};

// The address and the daemon's process id of an address file's text; nothing without an
// address.
std::optional<IbusAddressFile> read_ibus_address_file(std::string_view text);

} // namespace tovrin::runner
