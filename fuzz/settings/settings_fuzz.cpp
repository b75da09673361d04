// Any settings file: the reader never crashes, and a record it accepts, written and read
// again, is the same record written the same way.

#include "persist/settings_json.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto defaults = tovrin::persist::default_settings("Consolas");
    std::string_view text(reinterpret_cast<const char*>(data), size);

    auto settings = tovrin::persist::parse_settings(text, defaults);
    if (!settings) {
        return 0;
    }
    auto written = tovrin::persist::serialise_settings(*settings);
    if (!written) {
        std::abort(); // everything the reader accepts can be written
    }
    auto read_back = tovrin::persist::parse_settings(*written, defaults);
    if (!read_back || *read_back != *settings ||
        tovrin::persist::serialise_settings(*read_back) != written) {
        std::abort();
    }
    return 0;
}
