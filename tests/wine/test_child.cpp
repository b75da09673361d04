// The other end of the process tests:
//   args ...      prints each argument it received as UTF-8, one per line
//   flood BYTES   writes BYTES to stdout and as many to stderr, in turns
//   exit CODE     exits with CODE
//   touch PATH    creates the file PATH
//   whoami        prints the path of its own executable
//   sleep MS PATH waits MS milliseconds, then creates the file PATH and prints "slept"
//   write-owned TARGET TEMPORARY COUNT
//                 writes COUNT bytes 'n' to TARGET through write_owned_file; on failure
//                 prints the error and exits with 1

#include "platform/platform.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    const auto arguments = tovrin::platform::command_line_arguments(argc, argv);
    if (arguments.empty()) {
        return 100;
    }
    const std::string mode = tovrin::platform::path_to_text(arguments[0]);
    if (mode == "args") {
        for (std::size_t i = 1; i < arguments.size(); ++i) {
            std::printf("%s\n", tovrin::platform::path_to_text(arguments[i]).c_str());
        }
        return 0;
    }
    if (mode == "whoami") {
        std::printf("%s\n",
                    tovrin::platform::path_to_text(tovrin::platform::executable_path().value_or(""))
                        .c_str());
        return 0;
    }
    if (arguments.size() < 2) {
        return 101;
    }
    const std::string value = tovrin::platform::path_to_text(arguments[1]);
    if (mode == "flood") {
        const std::string chunk(4096, 'x');
        for (long left = std::stol(value); left > 0; left -= static_cast<long>(chunk.size())) {
            std::fwrite(chunk.data(), 1, chunk.size(), stdout);
            std::fflush(stdout);
            std::fwrite(chunk.data(), 1, chunk.size(), stderr);
            std::fflush(stderr);
        }
        return 0;
    }
    if (mode == "exit") {
        return std::stoi(value);
    }
    if (mode == "sleep" && arguments.size() == 3) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::stol(value)));
        std::ofstream(arguments[2]) << "slept";
        std::printf("slept\n");
        return 0;
    }
    if (mode == "write-owned" && arguments.size() == 4) {
        const auto count = std::stoul(tovrin::platform::path_to_text(arguments[3]));
        const auto written =
            tovrin::platform::write_owned_file(arguments[1], std::string(count, 'n'), arguments[2]);
        if (!written) {
            std::printf("%s\n", written.error().c_str());
            return 1;
        }
        return 0;
    }
    if (mode == "touch") {
        std::ofstream(arguments[1]) << "touched";
        return 0;
    }
    return 102;
}
