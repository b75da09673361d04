#include "app/files/loading.h"

#include "app/window/window_port.h"
#include "doc/load_document.h"
#include "doc/tab_list.h"
#include "platform/worker.h"

#include <algorithm>
#include <memory>

namespace tovrin::app {
namespace {

constexpr auto loader_poll_interval = std::chrono::milliseconds(100);

} // namespace

std::optional<doc::Loader> start_loading(const std::filesystem::path& path, std::uint64_t file_size,
                                         std::function<void()> wake) {
    auto progress = std::make_shared<platform::ReadProgress>(0);
    // A failure of any kind, even running out of memory, becomes the error text the tab reports
    // instead of ending the process.
    std::optional<platform::Worker<doc::LoadResult>> worker =
        platform::start_worker<doc::LoadResult>(
            [path, progress] { return doc::load_document(path, progress.get()); },
            [](std::string failure) {
                return doc::LoadResult(std::unexpected(std::move(failure)));
            },
            {.priority = platform::WorkerPriority::Lower, .wake = std::move(wake)});
    if (!worker) {
        return std::nullopt;
    }
    return doc::Loader{
        .result = std::move(*worker), .bytes_read = progress, .file_size = file_size};
}

std::optional<doc::LoadResult> take_load_result(doc::Tab& tab) {
    if (!tab.loader) {
        return std::nullopt;
    }
    std::optional<doc::LoadResult> result = tab.loader->result.receive_or(
        std::unexpected(std::string("the reading stopped before it was finished")));
    if (result) {
        tab.loader.reset();
    }
    return result;
}

std::optional<std::string> opened_file_notice(const doc::Document& document) {
    std::string notice;
    if (document.invalid_bytes) {
        notice = invalid_bytes_notice;
    }
    if (document.mixed_eols) {
        notice += (notice.empty() ? "" : " ") +
                  std::string("This file mixes line endings; saving writes ") +
                  std::string(label(document.eol)) + ".";
    }
    if (notice.empty()) {
        return std::nullopt;
    }
    return notice;
}

float read_fraction(const doc::Loader& loader) {
    if (loader.file_size == 0) {
        return 1.0f;
    }
    // A file that grew while it was read counts as read once its first size is.
    const std::uint64_t read =
        std::min(loader.bytes_read->load(std::memory_order_relaxed), loader.file_size);
    return static_cast<float>(static_cast<double>(read) / static_cast<double>(loader.file_size));
}

std::vector<FinishedRead> take_finished_reads(doc::TabList& tabs, WindowPort& window) {
    std::vector<FinishedRead> finished;
    bool still_reading = false;
    for (doc::Tab& tab : tabs.tabs()) {
        std::optional<doc::LoadResult> result = take_load_result(tab);
        if (!result) {
            still_reading = still_reading || tab.loader.has_value();
            continue;
        }
        if (!*result) {
            finished.push_back({.tab_id = tab.tab_id,
                                .notice_or_failure = std::unexpected(std::move(result->error()))});
            continue;
        }
        finished.push_back(
            {.tab_id = tab.tab_id, .notice_or_failure = opened_file_notice(**result)});
        tab.document = std::move(**result);
        tab.view = doc::TabView(tab.document);
    }
    if (still_reading) {
        window.request_repaint_after(loader_poll_interval);
    }
    return finished;
}

} // namespace tovrin::app
