// Any session file: the reader never crashes, and a record it accepts, written and read
// again, is the same record written the same way. An encoding name this build does not know
// is read as UTF-8 and written as UTF-8: only the mark that says so is the reading's alone.

#include "persist/session_json.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);

    auto session = tovrin::persist::parse_session(text);
    if (!session) {
        return 0;
    }
    auto written = tovrin::persist::serialise_session(*session);
    if (!written) {
        std::abort(); // everything the reader accepts can be written
    }
    for (auto& tab : session->tabs) {
        tab.encoding_unknown = false;
    }
    auto read_back = tovrin::persist::parse_session(*written);
    if (!read_back || *read_back != *session ||
        tovrin::persist::serialise_session(*read_back) != written) {
        std::abort();
    }
    return 0;
}
