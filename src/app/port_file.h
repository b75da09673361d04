#pragma once
// The port file a window publishes so that later launches can hand it their files. At exit
// the window removes it only while it still holds what this window wrote: another window
// may have replaced it with its own since, and that one must stay findable.

#include <filesystem>
#include <string>

namespace tovrin::app {

struct PublishedPortFile {
    std::filesystem::path path;
    // The port and token, exactly as written.
    std::string content;
};

void remove_if_still_ours(const PublishedPortFile& published);

} // namespace tovrin::app
