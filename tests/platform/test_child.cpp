// Commands, one per run:
//   echo <exit code> <stdout text> <stderr text>
//   args <argument>...   prints each argument as [argument], no newlines (so Windows'
//                        text-mode streams leave the output alone)
//   flood <count>        writes count bytes to stderr, then count bytes to stdout
//   touch <path>         creates an empty file
//   abort                dies of a signal where there are signals

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace {

void flood(std::FILE* stream, std::size_t count) {
    const std::string block(4096, 'x');
    while (count > 0) {
        const std::size_t size = count < block.size() ? count : block.size();
        std::fwrite(block.data(), 1, size, stream);
        count -= size;
    }
    std::fflush(stream);
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "echo" && argc == 5) {
        std::fputs(argv[3], stdout);
        std::fputs(argv[4], stderr);
        return std::atoi(argv[2]);
    }
    if (command == "args") {
        for (int i = 2; i < argc; ++i) {
            std::printf("[%s]", argv[i]);
        }
        return 0;
    }
    if (command == "flood" && argc == 3) {
        const auto count = static_cast<std::size_t>(std::atol(argv[2]));
        flood(stderr, count);
        flood(stdout, count);
        return 0;
    }
    if (command == "touch" && argc == 3) {
        std::ofstream file(argv[2]);
        return file ? 0 : 1;
    }
    if (command == "abort") {
        std::abort();
    }
    std::fputs("unknown command\n", stderr);
    return 2;
}
