/*
 * Derives the path of the ibus daemon's address file from the machine id and the X display, then
 * parses such a file's text. Both steps answer nullopt when an essential part is missing: the
 * display number for the path, the address for the contents. The process id is optional.
 */
#include "main/ibus_address.h"

#include <gtest/gtest.h>

namespace tovrin::runner {
namespace {

TEST(IbusAddressTest, TheDaemonsFileIsNamedForTheMachineTheHostAndTheDisplayNumber) {
    const std::filesystem::path config = "/home/u/.config";
    // An empty host becomes "unix", and the screen number after the dot is dropped.
    EXPECT_EQ(ibus_address_file(config, "m1", ":1"), config / "ibus/bus/m1-unix-1");
    EXPECT_EQ(ibus_address_file(config, "m1", ":12.0"), config / "ibus/bus/m1-unix-12");
    EXPECT_EQ(ibus_address_file(config, "m1", "remote:0.1"), config / "ibus/bus/m1-remote-0");
    EXPECT_EQ(ibus_address_file(config, "m1", ""), std::nullopt);
    EXPECT_EQ(ibus_address_file(config, "m1", "host:"), std::nullopt);
}

TEST(IbusAddressTest, TheFileGivesTheAddressAndTheDaemonsProcess) {
    // The address holds '=' itself, so only the first one on the line separates name from value;
    // the CR before the LF must not end up in the address.
    const auto file = read_ibus_address_file("# This file is created by ibus-daemon.\n"
                                             "IBUS_ADDRESS=unix:abstract=/tmp/ibus,guid=7f\r\n"
                                             "IBUS_DAEMON_PID=4242\n");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->address, "unix:abstract=/tmp/ibus,guid=7f");
    EXPECT_EQ(file->daemon_pid, 4242);

    // A number with trailing characters, "4x", gives no process id but does not spoil the address,
    // and the last line needs no LF.
    const auto without_pid =
        read_ibus_address_file("IBUS_ADDRESS=unix:path=/s\nIBUS_DAEMON_PID=4x");
    ASSERT_TRUE(without_pid);
    EXPECT_EQ(without_pid->address, "unix:path=/s");
    EXPECT_EQ(without_pid->daemon_pid, std::nullopt);

    EXPECT_EQ(read_ibus_address_file("IBUS_DAEMON_PID=1\n"), std::nullopt);
    EXPECT_EQ(read_ibus_address_file("IBUS_ADDRESS=\n"), std::nullopt);
}

} // namespace
} // namespace tovrin::runner
