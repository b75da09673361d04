// The App's construction and exit, and the tab operations the rest of it calls.

#include "app/app.h"

#include "app/app_environment.h"
#include "app/commands/context_menu.h"
#include "app/commands/menu_state.h"
#include "app/dialogs/notice.h"
#include "app/files/needs_saving.h"
#include "app/files/outside_changes.h"
#include "app/jobs/integration_jobs.h"
#include "app/look/editor_fonts.h"
#include "app/look/theme.h"
#include "app/look/ui_font.h"
#include "app/session/session_saver.h"
#include "app/window/close_state.h"
#include "app/window/hand_off_list.h"
#include "app/window/title.h"
#include "doc/text_counts.h"
#include "editor/editor_state.h"
#include "find/find_state.h"
#include "ipc/hand_off_server.h"
#include "launch/command_line.h"
#include "persist/settings_file.h"
#include "persist/settings_state.h"
#include "platform/caret_blink.h"
#include "spell/spell_session.h"
#include "spell/spell_toggles.h"
#include "ui/tab_strip_window.h"
#include "update/check.h"

#include <imgui.h>

namespace tovrin::app {
namespace {

// Told once, at the start that found the file rejected: from then on the file holds what this
// run writes.
std::optional<std::string_view> settings_file_notice(persist::SettingsFileState state) {
    switch (state) {
    case persist::SettingsFileState::Accepted:
        return std::nullopt;
    case persist::SettingsFileState::RejectedAndKept:
        return "The settings file has a mistake, so the defaults are in use; it was kept as "
               "settings.json.invalid.";
    case persist::SettingsFileState::RejectedInPlace:
        return "The settings file has a mistake, so the defaults are in use and won't be saved "
               "over it.";
    case persist::SettingsFileState::Unreadable:
        return "The settings file couldn't be read, so the defaults are in use and won't be "
               "saved over it.";
    }
    // Not reached for the four states above; it gives the function a value on every path out.
    return std::nullopt;
}

// What the server's thread does with a later launch's paths: the window is raised before
// they open, and woken to take them.
ipc::ReceivedPaths append_to(std::shared_ptr<HandOffList> list, WindowPort* window) {
    // The callback shares ownership of the list, so the list lives as long as the callback does.
    // The window is a plain pointer and must outlive it.
    return [list = std::move(list), window](std::vector<std::filesystem::path> paths) {
        list->append(std::filesystem::path(focus_request_entry));
        for (std::filesystem::path& path : paths) {
            list->append(std::move(path));
        }
        // One wake after the whole batch is in the list. A launch without paths still leaves the
        // focus entry and wakes the window.
        window->request_repaint();
    };
}

// A new window claims no session, even when the launch also carries the updated flag, because
// new_window is tested first.
SessionClaim session_claim(const launch::LaunchOptions& options) {
    if (options.new_window) {
        return SessionClaim::None;
    }
    return options.updated ? SessionClaim::TakeOver : SessionClaim::Take;
}

} // namespace

// Members are initialised in the order the class declares them, whatever the order here. The
// environment is moved into env_, so env_ must be declared before the members that read it, such
// as settings_ and session_, and settings_ before fonts_.
App::App(AppEnvironment environment, const launch::LaunchOptions& options)
    : env_(std::make_unique<AppEnvironment>(std::move(environment))),
      settings_(std::make_unique<persist::SettingsState>(
          persist::load_settings(env_->data_folder, env_->default_font))),
      theme_(std::make_unique<ThemeState>()),
      caret_blink_(std::make_unique<platform::CaretBlink>(platform::caret_blink())),
      ui_font_(std::make_unique<UiFont>()),
      fonts_(std::make_unique<EditorFontState>(settings_->live.font, env_->font_sources)),
      editor_(std::make_unique<editor::EditorState>()),
      tab_strip_scroll_(std::make_unique<ui::TabStripScroll>()),
      integration_(std::make_unique<IntegrationState>()), updates_(std::make_unique<UpdateState>()),
      notice_(std::make_unique<NoticeSlot>()), hand_off_(std::make_shared<HandOffList>()),
      focus_watch_(std::make_unique<FocusWatch>()), title_(std::make_unique<TitleState>()),
      close_(std::make_unique<CloseState>()),
      session_(std::make_unique<SessionSaver>(persist::session_folder(env_->data_folder),
                                              session_claim(options))),
      counts_(std::make_unique<doc::TextCountCache>()), find_(std::make_unique<find::FindState>()),
      menu_(std::make_unique<MenuState>()), context_menu_(std::make_unique<ContextMenuState>()),
      word_suggestions_(std::make_unique<WordSuggestionSource>()),
      spell_(std::make_unique<spell::SpellSession>(env_->open_spell_checker,
                                                   repaint_wake(*env_->window))),
      spell_toggles_(std::make_unique<spell::SpellToggles>()) {
    if (const auto notice = settings_file_notice(settings_->file_state())) {
        set_notice(std::string(*notice));
    }
    if (const auto& failure = fonts_->failure()) {
        set_notice(*failure);
    }
    ui_font_->install(env_->font_sources);
    *word_suggestions_ = spelling_suggestions();
    // Ctrl with the wheel and the zoom chords belong to the editor's zoom, not the toolkit's.
    ImGui::GetIO().FontAllowUserScaling = false;
    // A new window runs no server, nor does an environment whose start function is empty;
    // hand_off_server_ is then left as it was.
    if (!options.new_window && env_->start_hand_off_server) {
        // From here a later launch may call in while the constructor is still running. The
        // callback touches only the shared list and the window, not the App's other members.
        hand_off_server_ = env_->start_hand_off_server(append_to(hand_off_, env_->window));
    }
    start_session();
    for (const std::filesystem::path& file : options.files) {
        open_path(file);
    }
    // Tested only after the session and the files from the command line have had their chance to
    // add tabs.
    if (tabs_.empty()) {
        new_document();
    }
    if (options.updated) {
        set_notice("Updated to version " + std::string(program_version));
    }
    if (update::automatic_check_due(settings_->live.check_updates,
                                    settings_->live.last_update_check, env_->unix_time())) {
        start_update_check(false, update::automatic_check_delay);
    }
}

// Defined here because destroying a unique_ptr needs the complete type it holds, and this file
// includes those headers.
App::~App() = default;

// The session and settings are written before the restart step, so that they don't depend on what
// it does.
void App::on_exit() {
    write_session();
    settings_->write(env_->data_folder);
    restart_into_update();
}

void App::new_document() {
    tabs_.new_document(settings_->live.new_file_encoding, settings_->live.new_file_eol);
    settings_page_ = false;
    editor_->request_focus();
}

void App::add_tab(doc::Document document, std::optional<doc::Loader> loader) {
    tabs_.add_tab(std::move(document), std::move(loader));
    settings_page_ = false;
    arm_session_save();
}

// Closes without asking about unsaved text; close_tab_with_check() is the way in that asks. The
// encoding and line ending are for the fresh tab the list may make in place of the closed one.
void App::close_tab(std::size_t index) {
    const doc::TabList::Closed closed =
        tabs_.close_tab(index, settings_->live.new_file_encoding, settings_->live.new_file_eol);
    if (closed.made_fresh_tab) {
        settings_page_ = false;
    }
    arm_session_save();
    editor_->request_focus();
}

// An index past the end is ignored. A tab that needs saving stays open here: it is made current
// and the dialog remembers its id, which, unlike an index, doesn't shift when other tabs close.
void App::close_tab_with_check(std::size_t index) {
    if (index >= tabs_.size()) {
        return;
    }
    if (!needs_saving(tabs_[index])) {
        close_tab(index);
        return;
    }
    tabs_.set_current(index);
    push_dialog(UnsavedDialog{.tab_id = tabs_[index].tab_id, .closing_window = false});
}

// Replaces whatever was left of an earlier request.
void App::close_tabs(std::vector<std::uint64_t> tab_ids) {
    tabs_to_close_ = std::move(tab_ids);
    close_next_tab_of_several();
}

// Works until a tab needs an answer, leaving the rest in tabs_to_close_ for the next call. With
// ids 4, 7, 9 and only 7 unsaved, 4 is closed, the dialog opens for 7, and 9 stays in the list.
void App::close_next_tab_of_several() {
    while (!tabs_to_close_.empty()) {
        const std::uint64_t tab_id = tabs_to_close_.front();
        // Taken off before the dialog opens, so that the next call moves on instead of asking
        // about the same tab again.
        tabs_to_close_.erase(tabs_to_close_.begin());
        // Looked up afresh each time round, since each close can shift the indices. An id whose
        // tab has gone is skipped.
        const std::optional<std::size_t> index = tabs_.index_of(tab_id);
        if (!index) {
            continue;
        }
        if (needs_saving(tabs_[*index])) {
            tabs_.set_current(*index);
            push_dialog(UnsavedDialog{.tab_id = tab_id, .closing_several = true});
            return;
        }
        close_tab(*index);
    }
}

// Replaces the source the constructor set; the object word_suggestions_ points to stays the same.
void App::set_word_suggestions(WordSuggestionSource source) {
    *word_suggestions_ = std::move(source);
}

const std::optional<Notice>& App::notice() const {
    return notice_->current();
}

platform::LocalTime App::local_time() const {
    return env_->local_time();
}

const integration::IntegrationStatus& App::integration_status() const {
    return integration_->status();
}

bool App::integration_job_running() const {
    return integration_->job_running();
}

// A steady clock, fit for measuring intervals: unlike local_time(), it doesn't jump when the
// system's time is changed.
std::chrono::steady_clock::time_point App::now() const {
    return env_->now();
}

} // namespace tovrin::app
