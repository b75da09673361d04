// The App's files: opening a path (given, dropped or handed over by a later launch), the
// big-file reads that finish, reading a tab's file again, and noticing files changed by
// another program.

#include "app/app.h"
#include "app/app_environment.h"
#include "app/files/loading.h"
#include "app/files/outside_changes.h"
#include "app/files/reload.h"
#include "app/window/hand_off_list.h"
#include "doc/load_document.h"
#include "editor/editor_state.h"
#include "persist/recent_files.h"
#include "persist/settings_state.h"
#include "platform/platform.h"

#include <system_error>

namespace tovrin::app {
namespace {

// A file that does not exist yet cannot be made canonical; it is still bound to an absolute
// path, so that a later save does not depend on the current folder.
std::filesystem::path canonical_or_absolute(const std::filesystem::path& path) {
    if (auto canonical = platform::canonical_path(path)) {
        return *canonical;
    }
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute;
}

} // namespace

void App::open_path(const std::filesystem::path& given) {
    const std::filesystem::path path = canonical_or_absolute(given);
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        if (tabs_[i].document.path && platform::same_path(*tabs_[i].document.path, path)) {
            tabs_.set_current(i);
            settings_page_ = false;
            return;
        }
    }

    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        doc::Document fresh(0);
        fresh.path = path;
        add_tab(std::move(fresh));
        set_notice("New file: " + platform::path_to_text(path));
        return;
    }
    if (std::filesystem::is_directory(status)) {
        return;
    }
    persist::add_recent(settings_->live.recent, path);

    editor_->request_focus();
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size >= big_file_size) {
        // The window outlives the App and with it every loader, so the wake-up has a window.
        if (std::optional<doc::Loader> loader =
                start_loading(path, size, repaint_wake(*env_->window))) {
            doc::Document placeholder(0);
            placeholder.path = path;
            add_tab(std::move(placeholder), std::move(*loader));
            return;
        }
        // No thread to be had: read it here rather than not at all.
    }
    auto loaded = doc::load_document(path);
    if (!loaded) {
        push_dialog(MessageDialog{.title = "Couldn't open the file",
                                  .body = platform::path_to_text(path) + "\n\n" + loaded.error()});
        return;
    }
    std::optional<std::string> notice = opened_file_notice(*loaded);
    add_tab(std::move(*loaded));
    if (notice) {
        set_notice(std::move(*notice));
    }
}

void App::poll_loaders() {
    for (const FinishedRead& read : take_finished_reads(tabs_, *env_->window)) {
        if (read.notice_or_failure) {
            if (*read.notice_or_failure) {
                set_notice(**read.notice_or_failure);
            }
        } else if (const std::optional<std::size_t> index = tabs_.index_of(read.tab_id)) {
            set_notice("Couldn't open the file: " + read.notice_or_failure.error());
            close_tab(*index);
        }
    }
}

void App::reload(std::size_t index) {
    if (index >= tabs_.size() || !tabs_[index].document.path) {
        return;
    }
    if (auto reloaded = reload_tab(tabs_[index]); !reloaded) {
        set_notice("Couldn't reload: " + reloaded.error());
    }
}

void App::check_outside_changes(const input::InputFrame& input) {
    if (!focus_watch_->regained(input)) {
        return;
    }
    for (const std::size_t index : tabs_changed_on_disk(tabs_)) {
        reload(index);
    }
}

void App::take_hand_off() {
    for (const std::filesystem::path& entry : hand_off_->take_all()) {
        if (entry.native() == std::filesystem::path(focus_request_entry).native()) {
            env_->window->unminimize();
            env_->window->focus();
        } else {
            open_path(entry);
        }
    }
}

void App::open_dropped_files(const input::InputFrame& input) {
    for (const std::filesystem::path& file : input.dropped_files()) {
        if (!file.empty()) {
            open_path(file);
        }
    }
}

} // namespace tovrin::app
