// Overflows a signed int on every input, so that the fuzz build's handling of undefined
// behaviour is seen to end the run.

#include <climits>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t size) {
    volatile int largest = INT_MAX;
    volatile int past_largest = largest + static_cast<int>(size % 2) + 1;
    static_cast<void>(past_largest);
    return 0;
}
