#include "platform/platform.h"
#include "test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tovrin::platform {
namespace {

const std::filesystem::path child_program = TOVRIN_TEST_CHILD;

// Neither a command line nor exec can carry a NUL: passing one on would cut the name or the
// argument short, and the child would run with the rest missing while the start succeeded.
TEST(ProgramStart, RefusesANulInTheProgramOrAnArgument) {
    testing::TempFolder folder;
    const std::string marker = path_to_text(folder / "touched");
    const std::string nul(1, '\0');
    const std::vector<std::vector<std::string>> cases{
        {"touch", marker + nul + "-rest"},
        {"touch" + nul, marker},
        {"touch", marker, nul},
    };
    for (const auto& arguments : cases) {
        const auto result = run_hidden(child_program, arguments);
        ASSERT_FALSE(result.has_value()) << "argument count " << arguments.size();
        EXPECT_FALSE(result.error().empty());
        EXPECT_FALSE(start_detached(child_program, arguments));
    }

    auto name = child_program.native();
    name.push_back({});
    name += std::filesystem::path("-other").native();
    const std::vector<std::string> touch{"touch", marker};
    EXPECT_FALSE(run_hidden(name, touch).has_value());
    EXPECT_FALSE(start_detached(name, touch));
    EXPECT_FALSE(std::filesystem::exists(marker));
}

} // namespace
} // namespace tovrin::platform
