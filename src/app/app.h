#pragma once
// The App: everything the window shows, and the frame cycle that draws it. Its state is a few
// plain records grouped by concern, each defined by the module that gives it its behaviour;
// the frame (frame.cpp) runs its steps in a fixed order.

#include "app/commands/context_menu.h"
#include "app/commands/menu_state.h"
#include "app/dialogs/dialogs.h"
#include "app/dialogs/notice.h"
#include "app/files/outside_changes.h"
#include "app/jobs/integration_jobs.h"
#include "app/jobs/update_state.h"
#include "app/look/editor_fonts.h"
#include "app/look/theme.h"
#include "app/look/ui_font.h"
#include "app/session/session_saver.h"
#include "app/window/close_state.h"
#include "app/window/frame_client.h"
#include "app/window/hand_off_list.h"
#include "app/window/title.h"
#include "app/window/window_port.h"
#include "doc/tab_list.h"
#include "doc/text_counts.h"
#include "editor/editor_state.h"
#include "find/find_ops.h"
#include "find/find_state.h"
#include "integration/integration.h"
#include "integration/product.h"
#include "ipc/hand_off_server.h"
#include "launch/command_line.h"
#include "persist/settings_state.h"
#include "platform/caret_blink.h"
#include "platform/file_dialog.h"
#include "platform/local_time.h"
#include "platform/open_url.h"
#include "platform/platform.h"
#include "platform/spell_checker.h"
#include "spell/spell_session.h"
#include "spell/spell_toggles.h"
#include "ui/settings_page.h"
#include "ui/tab_strip_window.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tovrin::app {

// What the App needs from outside; tests replace the clock and the folder.
struct AppEnvironment {
    WindowPort* window = nullptr;
    std::filesystem::path data_folder;
    std::string default_font;
    fonts::FontSources font_sources = fonts::system_font_sources();
    std::function<SteadyClock::time_point()> now = [] { return SteadyClock::now(); };
    // The wall clock, for the time and date the user inserts.
    std::function<platform::LocalTime()> local_time = platform::local_time_now;
    // Puts up the system's file dialog; `on_answered` wakes the window when it has an answer.
    std::function<std::unique_ptr<platform::FileDialog>(const platform::FileDialogRequest&,
                                                        std::function<void()> on_answered)>
        show_file_dialog = platform::show_file_dialog;
    // Starts a program without waiting for it and says whether it started.
    std::function<bool(const std::filesystem::path&, std::span<const std::string>)> start_program =
        platform::start_detached;
    // The program's place in the system, which the settings page shows and changes; a step
    // whose function is left empty stays disabled.
    std::function<integration::IntegrationStatus()> read_integration_status =
        integration::read_integration_status;
    std::function<bool()> notepad_app_present = integration::notepad_app_present;
    std::function<integration::JobResult(integration::Job)> run_integration_job =
        integration::run_job;
    std::function<std::expected<void, std::string>()> open_default_apps =
        integration::open_default_apps;
    // Hand a web page, or a settings or Store address, to the system.
    std::function<void(std::string_view)> open_url = platform::open_url;
    std::function<void(std::string_view)> open_shell_uri = platform::open_shell_uri;
    // Starts the single-instance server, which calls the function it is given on its own
    // thread with the paths a later launch hands over; nothing when it cannot start. Empty:
    // the App serves no later launch.
    std::function<std::unique_ptr<ipc::HandOffServer>(ipc::ReceivedPaths)> start_hand_off_server =
        {};
    // The wall clock in seconds since 1970-01-01 UTC, for the time of the last update check.
    std::function<std::int64_t()> unix_time = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    // The update check's worker, given its delay, and the download job that puts a newer
    // version in the running program's place. Empty: no check runs, no update installs.
    std::function<CheckAnswer(std::chrono::seconds delay)> check_for_update = {};
    std::function<DownloadAnswer(const update::Info&)> install_update = {};
    // Opens the system's spell checker, on a worker, the first time words are checked. Empty:
    // spelling is never checked.
    spell::OpenChecker open_spell_checker = {};
};

// What a save came to. Waiting: a file dialog asks for the name first, and the save goes on
// when it answers.
enum class SaveOutcome : std::uint8_t { Saved, NotSaved, Waiting };

inline constexpr std::string_view program_version = integration::product_version;

class App final : public FrameClient {
public:
    App(AppEnvironment environment, const LaunchOptions& options);

    void update(InputFrame& input) override;
    void on_exit() override;
    bool exit_keeps_every_text() override;

    // Operations other parts of the program call.
    void open_path(const std::filesystem::path& path);
    void reload(std::size_t index);
    void new_document();
    void add_tab(Document document, std::optional<Loader> loader = std::nullopt);
    // Closes the tab without asking.
    void close_tab(std::size_t index);
    // Closes the tab, or asks first when it needs saving.
    void close_tab_with_check(std::size_t index);
    // Closes these tabs in order, asking about each that needs saving as it comes; a
    // cancelled question keeps it and the ones after it.
    void close_tabs(std::vector<std::uint64_t> tab_ids);
    // Saves the tab, asking for a name when `save_as` is set or it has none. The ANSI check
    // comes first: characters ANSI cannot hold are asked about before anything is written.
    // `after` runs once the file is written, now or when the file dialog has answered.
    SaveOutcome save_checked(std::size_t index, bool save_as, AfterSave after = {});
    SaveOutcome save_document(std::size_t index, bool save_as, AfterSave after = {});
    // Saves the modified tabs in tab order, until one is not saved.
    void save_all();
    // Asks for files to open.
    void show_open_dialog();
    // A second window, in a process of its own that does not hand over to this one.
    void start_new_window();
    // Keeps the text of a tab whose file changed on disk, and stops asking until it changes
    // again.
    void keep_mine(std::size_t index);
    void set_notice(std::string text);
    void push_dialog(Dialog dialog);
    // Asks for a line of the current document to put the caret on.
    void show_go_to_line();
    // Answers the dialog shown, as its buttons and keys do.
    void answer_dialog(DialogAnswer answer);
    void request_editor_focus();
    // The session is written once the delay has passed since the first change armed it.
    void arm_session_save();
    // The find bar (with its replace row if asked), and stepping through its matches.
    void open_find(bool with_replace);
    void find_step(bool forward);
    // The system's file manager showing the tab's file in its folder.
    void show_in_folder(std::size_t index);
    // Asks the window to close, as its close button does.
    void close_window();
    // The editor takes the keyboard and gets this clipboard request or action: at the place
    // of the press in the shortcut step, else at the start of the next frame.
    void request_clipboard(ClipboardAction action);
    void request_editor_action(EditorAction action);
    std::vector<InputEventData> take_editor_requests() {
        return std::exchange(editor_requests_, {});
    }
    // No text field, menu or question takes the keyboard, and the editor is shown.
    bool editor_has_keyboard() const;
    void set_clipboard_text(const std::string& text);
    // The context menus: the text's at a character (at the pointer, in pixels, or at the
    // caret when nothing), and a tab's.
    void open_text_menu(CharIndex at, std::optional<Point> pixels);
    void open_tab_menu(std::size_t index, Point pixels);
    const ContextMenuState& context_menu() const { return context_menu_; }
    // Where the text menu asks about the word under the pointer.
    void set_word_suggestions(WordSuggestionSource source) {
        word_suggestions_ = std::move(source);
    }
    const WordSuggestionSource& word_suggestions() const { return word_suggestions_; }
    // Shows the settings page with the integration status read again.
    void show_settings_page();
    // Reads the status; the Notepad app's answer comes later, from a worker.
    void refresh_integration_status();
    // Starts the job on a worker unless one is running already.
    void start_integration_job(integration::Job job);
    // Whether the current tab's spelling is checked, and turning that over for it.
    bool spelling_checked() const;
    // The context menu's word from the spell check: a marked misspelling under the pointer,
    // with the checker's suggestions.
    WordSuggestionSource spelling_suggestions();
    void toggle_spelling();
    // Does nothing while a check runs; a manual one shows "Checking for updates...".
    void start_update_check(bool manual, std::chrono::seconds delay);

    const TabList& tabs() const { return tabs_; }
    TabList& tabs() { return tabs_; }
    SettingsState& settings() { return settings_; }
    const SettingsState& settings() const { return settings_; }
    const DialogStack& dialogs() const { return dialogs_; }
    DialogStack& dialogs() { return dialogs_; }
    const std::optional<Notice>& notice() const { return notice_.current(); }
    const editor::EditorState& editor() const { return editor_; }
    std::shared_ptr<HandOffList> hand_off_list() const { return hand_off_; }
    bool hand_off_server_running() const { return hand_off_server_ != nullptr; }
    bool settings_page_shown() const { return settings_page_; }
    const SessionSaver& session() const { return session_; }
    platform::LocalTime local_time() const { return env_.local_time(); }
    const find::FindState& find() const { return find_; }
    find::FindState& find() { return find_; }
    const integration::IntegrationStatus& integration_status() const {
        return integration_.status();
    }
    bool integration_job_running() const { return integration_.job_running(); }
    const UpdateState& updates() const { return updates_; }
    const spell::SpellSession& spelling() const { return spell_; }

private:
    // Frame steps, in the order the frame runs them.
    void apply_theme(const InputFrame& input);
    void apply_fonts();
    void ask_frame_for_ui_font();
    void poll_loaders();
    void poll_file_choice();
    void poll_integration();
    void poll_updates();
    void take_hand_off();
    void open_dropped_files(const InputFrame& input);
    void check_outside_changes(const InputFrame& input);
    void hold_input_for_field(InputFrame& input);
    bool keyboard_on_its_way() const;
    void apply_escape_rule(InputFrame& input);
    void update_find();
    void schedule_postponed_search();
    void draw_panels(const InputFrame& input);
    void draw_tab_strip(float pixels_per_point);
    void follow_menu_keys(InputFrame& input);
    void deliver_editor_requests(InputFrame& input);
    void draw_menu_bar();
    void follow_context_menu_keys(InputFrame& input);
    void draw_context_menu();
    void close_next_tab_of_several();
    void draw_reload_bar(float pixels_per_point);
    void draw_update_bar(float pixels_per_point);
    void draw_find_bar(float pixels_per_point);
    void draw_status_bar(float pixels_per_point);
    // The window's clipboard for a paste; a failed read is said in the notice.
    std::optional<std::string> read_clipboard();
    void draw_editor(const InputFrame& input);
    // The frame the editor sees: without the input method's answers meant for the place a
    // composition was left at (they go there), the input method told to drop a composition
    // whose tab is no longer current or while the pointer is pressed. `routed` holds the
    // frame when it differs.
    const InputFrame& route_composition(const InputFrame& input, InputFrame& routed,
                                        bool field_has_keyboard);
    void leave_composition_behind();
    // The composition of the text field that has the keyboard, drawn over the field, and the
    // input method's window placed at that field's caret.
    void show_field_composition(float pixels_per_point);
    void note_composition(const InputFrame& input);
    void note_composition(const InputEvent& event);
    void draw_settings_page();
    void show_dialog();
    void show_notice();
    void save_session_when_due();
    void handle_close_request(bool close_requested);

    void start_file_dialog(const platform::FileDialogRequest& request,
                           std::variant<OpenChosenFiles, SaveToChosenFile> purpose);
    SaveOutcome write_document(std::size_t index, const std::filesystem::path& target,
                               const AfterSave& after);
    void run_follow_up(const AfterSave& after);
    void save_all_from(std::size_t first, std::size_t end);
    // Takes up the session this window keeps: reads it, sets a damaged one aside, and
    // restores its tabs when the setting asks for it.
    void start_session();
    void restore_tabs(const Session& session);
    bool write_session();
    void answer_unsaved(const UnsavedDialog& dialog, DialogAnswer answer);
    void answer_ansi_loss(const AnsiLossDialog& dialog, DialogAnswer answer);
    void restart_into_update();
    void run_step(ui::StepAction action);
    void open_link(ui::PageLink link);
    ImTextureID app_icon_texture();
    find::FindContext find_context();
    void show_find_outcome(const find::FindOutcome& outcome);
    SteadyClock::time_point now() const { return env_.now(); }

    AppEnvironment env_;
    TabList tabs_;
    SettingsState settings_;
    ThemeState theme_;
    // The system's caret blink rate and timeout, read once at start.
    platform::CaretBlink caret_blink_ = platform::caret_blink();
    UiFont ui_font_;
    EditorFontState fonts_;
    editor::EditorState editor_;
    // The tab of the open composition; left behind: another tab became current or the
    // pointer was pressed while it was open, and the input method was told to drop it. The
    // span it was left at is where a commit in answer goes.
    std::optional<std::uint64_t> composition_tab_;
    bool composition_left_behind_ = false;
    CharRange composition_at_;
    // A text field of the toolkit had the keyboard this frame, and what is composed there.
    bool composing_in_field_ = false;
    std::string field_composition_;
    bool settings_page_ = false;
    ui::TabStripScroll tab_strip_scroll_;
    std::vector<std::string_view> font_choices_;
    IntegrationState integration_;
    UpdateState updates_;
    // Made the first time the page is drawn; nothing when the window could not make it.
    std::optional<ImTextureID> app_icon_;
    DialogStack dialogs_;
    NoticeSlot notice_;
    std::shared_ptr<HandOffList> hand_off_ = std::make_shared<HandOffList>();
    std::unique_ptr<ipc::HandOffServer> hand_off_server_;
    FocusWatch focus_watch_;
    TitleState title_;
    CloseState close_;
    SessionSaver session_;
    TextCountCache counts_;
    find::FindState find_;
    bool focus_replace_field_ = false;
    std::vector<InputEventData> editor_requests_;
    MenuState menu_;
    ContextMenuState context_menu_;
    WordSuggestionSource word_suggestions_;
    // What close_tabs has still to close.
    std::vector<std::uint64_t> tabs_to_close_;
    spell::SpellSession spell_{env_.open_spell_checker,
                               [window = env_.window] { window->request_repaint(); }};
    spell::SpellToggles spell_toggles_;
    // Frames in a row whose input waited for a field to take the keyboard.
    int input_held_frames_ = 0;
};

} // namespace tovrin::app
