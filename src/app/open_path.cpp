/*
 * Brings files into tabs and keeps them in step with the disk. A small file is loaded at once; a
 * big one gets a placeholder tab while a detached thread loads it, and poll_workers() later swaps
 * in the result. When the window regains focus, file times are compared: unedited documents are
 * reloaded and edited ones only marked. Tabs are changed only on the calling thread, as the worker
 * does no more than send its result.
 */
#include "app/app.h"
#include "doc/load_document.h"
#include "platform/platform.h"

#include <system_error>
#include <thread>

namespace tovrin::app {
namespace {

constexpr std::uintmax_t big_file_size = 4 * 1024 * 1024;
constexpr auto loader_poll_interval = std::chrono::milliseconds(100);
constexpr std::string_view invalid_bytes_notice =
    "Some bytes in this file weren't valid text and are shown as replacement characters.";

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

// The worker's only message: a failure of any kind, even running out of memory, becomes the
// error text the tab reports instead of ending the process.
LoadResult load_on_worker(const std::filesystem::path& path) {
    try {
        return load_document(path);
    } catch (const std::exception& failure) {
        return std::unexpected(std::string(failure.what()));
    }
}

} // namespace

void App::open_path(const std::filesystem::path& given) {
    const std::filesystem::path path = canonical_or_absolute(given);
    const auto& tabs = tabs_.tabs();
    // Tabs are bound to the path in this same form, so a file that is already open is brought to
    // the front instead of being opened twice.
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i].document.path && platform::same_path(*tabs[i].document.path, path)) {
            tabs_.set_current(i);
            settings_page_ = false;
            return;
        }
    }

    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        Document fresh(0);
        fresh.path = path;
        add_tab(std::move(fresh));
        set_notice("New file: " + platform::path_to_text(path));
        return;
    }
    if (std::filesystem::is_directory(status)) {
        return;
    }

    // Loads on the calling thread, for small files and for when no thread can be started.
    const auto add_loaded = [&] {
        auto loaded = load_document(path);
        if (!loaded) {
            push_dialog(
                MessageDialog{.title = "Couldn't open the file",
                              .body = platform::path_to_text(path) + "\n\n" + loaded.error()});
        } else {
            // Read before the document is moved into the tab.
            const bool invalid = loaded->invalid_bytes;
            add_tab(std::move(*loaded));
            if (invalid) {
                set_notice(std::string(invalid_bytes_notice));
            }
        }
        editor_.focus = true;
    };

    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A file of 4194303 bytes is read here and one of 4194304 goes to the worker. When the size
    // can't be had, load_document is left to report what is wrong.
    if (error || size < big_file_size) {
        add_loaded();
        return;
    }
    auto [sender, receiver] = make_oneshot<LoadResult>();
    try {
        // The thread may outlive this call, so it owns the sender and a copy of the path.
        std::thread([sender = std::move(sender), path]() mutable {
            sender.send(load_on_worker(path));
        }).detach();
    } catch (const std::system_error&) {
        add_loaded(); // no thread to be had: read it here rather than not at all
        return;
    }
    Document placeholder(0);
    // With its path set, the placeholder is found by the search above, so opening the file again
    // during the load starts no second one.
    placeholder.path = path;
    add_tab(std::move(placeholder), std::move(receiver));
    editor_.focus = true;
}

// Replaces the document without asking whether it has edits, so the caller must check that first.
// It loads on the calling thread, whatever the file's size.
void App::reload(std::size_t index) {
    auto& tabs = tabs_.tabs();
    if (index >= tabs.size() || !tabs[index].document.path) {
        return;
    }
    Tab& tab = tabs[index];
    auto loaded = load_document(*tab.document.path);
    // The old document stays in place when the load fails.
    if (!loaded) {
        set_notice("Couldn't reload: " + loaded.error());
        return;
    }
    const std::uint64_t chars = loaded->text().char_count();
    loaded->top_line = tab.document.top_line;
    // The new text may be shorter: a caret at 500 moves to 300 when only 300 characters are left.
    loaded->anchor = std::min(tab.document.anchor, chars);
    loaded->head = std::min(tab.document.head, chars);
    tab.document = std::move(*loaded);
    tab.changed_on_disk = false;
}

void App::poll_workers() {
    for (Tab& tab : tabs_.tabs()) {
        if (!tab.loader) {
            continue;
        }
        auto message = tab.loader->try_receive();
        if (!message) {
            // Asks for another frame, so that polling goes on even when no input arrives.
            env_.window->request_repaint_after(loader_poll_interval);
            continue;
        }
        // The message is already out, so the loader goes whether the load succeeded or failed, and
        // the tab is not polled again.
        tab.loader.reset();
        if (!*message) {
            set_notice("Couldn't open the file: " + message->error());
            continue;
        }
        const bool invalid = (*message)->invalid_bytes;
        tab.document = std::move(**message);
        if (invalid) {
            set_notice(std::string(invalid_bytes_notice));
        }
    }
}

void App::check_focus_regained(const InputFrame& input) {
    // A frame that doesn't report focus counts as focused.
    const bool focused = input.focused.value_or(true);
    // Only the step from unfocused to focused gets here, so the disk isn't asked on each frame.
    if (focused && !window_state_.was_focused) {
        auto& tabs = tabs_.tabs();
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            const Document& doc = tabs[i].document;
            if (!doc.path || !doc.file_time) {
                continue;
            }
            const auto time = platform::last_write_time(*doc.path);
            // Any difference counts, an older time included, as when a backup was put back.
            if (!time || *time == *doc.file_time) {
                continue;
            }
            // Reloading would lose the edits, so the tab is only marked.
            if (doc.is_dirty()) {
                tabs[i].changed_on_disk = true;
            } else {
                // reload() swaps the document within its tab, so the indices of this loop stay
                // valid.
                reload(i);
            }
        }
    }
    window_state_.was_focused = focused;
}

} // namespace tovrin::app
