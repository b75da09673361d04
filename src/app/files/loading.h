#pragma once
// Reading big files on a worker thread while their tab shows a placeholder.

#include "doc/tab.h"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::doc {
class TabList;
}

namespace tovrin::app {

class WindowPort;

// Files of this size and more are read on a worker.
inline constexpr std::uintmax_t big_file_size = 4 * 1024 * 1024;

inline constexpr std::string_view invalid_bytes_notice =
    "Some bytes in this file weren't valid text and are shown as replacement characters.";

// What a file that just opened needs said about it: bytes that became replacement characters,
// line breaks of more than one kind ("This file mixes line endings; saving writes Windows
// (CRLF)."), or nothing.
std::optional<std::string> opened_file_notice(const doc::Document& document);

// Starts a worker that reads `path`, of `file_size` bytes, sends the result and then calls
// `wake` (from its own thread) so that the result is taken at once; `wake` is never called
// once the loader is gone. Nothing when no thread can be started.
std::optional<doc::Loader> start_loading(const std::filesystem::path& path, std::uint64_t file_size,
                                         std::function<void()> wake);

// The outcome of the tab's worker once there is one, after which the tab has no loader;
// nothing while the worker still reads. A worker that ended without a result counts as a
// failed read.
std::optional<doc::LoadResult> take_load_result(doc::Tab& tab);

// How much of the file the worker has read, from 0 to 1.
float read_fraction(const doc::Loader& loader);

// A tab whose worker finished: its document is in place, with what to say about it, or the
// read failed and the tab is to be closed (left open, it would be an empty clean document
// bound to the file, and a save would empty the file).
struct FinishedRead {
    std::uint64_t tab_id = 0;
    std::expected<std::optional<std::string>, std::string> notice_or_failure;
};

// The frame's step for the tabs being read: each finished read's document takes its tab's
// place, in tab order; while a read goes on, the window is asked for another frame soon.
std::vector<FinishedRead> take_finished_reads(doc::TabList& tabs, WindowPort& window);

} // namespace tovrin::app
