#pragma once
// The App: everything the window shows, and the frame cycle that draws it. It conducts: its
// state is a few plain records grouped by concern, each defined with the functions that change
// it, and the frame (frame.cpp) runs their steps in a fixed order. This header holds what the
// frame and the App's callers need; the records' own headers come with the files that use them.

#include "app/dialogs/dialogs.h"
#include "app/files/file_choice.h"
#include "app/window/frame_client.h"
#include "doc/tab_list.h"
#include "input/input_frame.h"
#include "integration/product.h"
#include "text/char_range.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <imgui.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tovrin::doc {
class TextCountCache;
}

namespace tovrin::launch {
struct LaunchOptions;
}

namespace tovrin::persist {
class SettingsState;
struct Session;
} // namespace tovrin::persist

namespace tovrin::platform {
struct CaretBlink;
struct LocalTime;
} // namespace tovrin::platform

namespace tovrin::editor {
class EditorState;
}

namespace tovrin::find {
struct FindState;
struct FindContext;
struct FindOutcome;
} // namespace tovrin::find

namespace tovrin::integration {
struct IntegrationStatus;
}

namespace tovrin::ipc {
class HandOffServer;
}

namespace tovrin::spell {
class SpellSession;
class SpellToggles;
} // namespace tovrin::spell

namespace tovrin::ui {
struct TabStripScroll;
enum class StepAction : std::uint8_t;
enum class PageLink : std::uint8_t;
} // namespace tovrin::ui

namespace tovrin::app {

struct AppEnvironment;
class CloseState;
struct ContextMenuState;
class EditorFontState;
class FocusWatch;
class HandOffList;
class IntegrationState;
class MenuState;
struct Notice;
class NoticeSlot;
class SessionSaver;
class ThemeState;
class TitleState;
class UiFont;
struct UpdateState;
struct WordSuggestionSource;

// What a save came to. Waiting: a file dialog asks for the name first, and the save goes on
// when it answers.
enum class SaveOutcome : std::uint8_t { Saved, NotSaved, Waiting };

inline constexpr std::string_view program_version = integration::product_version;

class App final : public FrameClient {
public:
    App(AppEnvironment environment, const launch::LaunchOptions& options);
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    void update(input::InputFrame& input) override;
    void on_exit() override;
    bool exit_keeps_every_text() override;

    // Operations other parts of the program call.
    void open_path(const std::filesystem::path& path);
    void reload(std::size_t index);
    void new_document();
    void add_tab(doc::Document document, std::optional<doc::Loader> loader = std::nullopt);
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
    void request_clipboard(input::ClipboardAction action);
    void request_editor_action(input::EditorAction action);
    std::vector<input::InputEventData> take_editor_requests() {
        return std::exchange(editor_requests_, {});
    }
    // No text field, menu or question takes the keyboard, and the editor is shown.
    bool editor_has_keyboard() const;
    void set_clipboard_text(const std::string& text);
    // The context menus: the text's at a character (at the pointer, in pixels, or at the
    // caret when nothing), and a tab's.
    void open_text_menu(text::CharIndex at, std::optional<input::Point> pixels);
    void open_tab_menu(std::size_t index, input::Point pixels);
    const ContextMenuState& context_menu() const { return *context_menu_; }
    // Where the text menu asks about the word under the pointer.
    void set_word_suggestions(WordSuggestionSource source);
    const WordSuggestionSource& word_suggestions() const { return *word_suggestions_; }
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

    const doc::TabList& tabs() const { return tabs_; }
    doc::TabList& tabs() { return tabs_; }
    persist::SettingsState& settings() { return *settings_; }
    const persist::SettingsState& settings() const { return *settings_; }
    const DialogStack& dialogs() const { return dialogs_; }
    DialogStack& dialogs() { return dialogs_; }
    const std::optional<Notice>& notice() const;
    const editor::EditorState& editor() const { return *editor_; }
    std::shared_ptr<HandOffList> hand_off_list() const { return hand_off_; }
    bool hand_off_server_running() const { return hand_off_server_ != nullptr; }
    bool settings_page_shown() const { return settings_page_; }
    const SessionSaver& session() const { return *session_; }
    platform::LocalTime local_time() const;
    const find::FindState& find() const { return *find_; }
    find::FindState& find() { return *find_; }
    const integration::IntegrationStatus& integration_status() const;
    bool integration_job_running() const;
    const UpdateState& updates() const { return *updates_; }
    const spell::SpellSession& spelling() const { return *spell_; }

private:
    // Frame steps, in the order the frame runs them.
    void apply_theme(const input::InputFrame& input);
    void apply_fonts();
    void ask_frame_for_ui_font();
    void poll_loaders();
    void poll_file_choice();
    void poll_integration();
    void poll_updates();
    void take_hand_off();
    void open_dropped_files(const input::InputFrame& input);
    void check_outside_changes(const input::InputFrame& input);
    void hold_input_for_field(input::InputFrame& input);
    bool keyboard_on_its_way() const;
    void apply_escape_rule(input::InputFrame& input);
    void update_find();
    void schedule_postponed_search();
    void draw_panels(const input::InputFrame& input);
    void draw_tab_strip(float pixels_per_point);
    void follow_menu_keys(input::InputFrame& input);
    void deliver_editor_requests(input::InputFrame& input);
    void draw_menu_bar();
    void follow_context_menu_keys(input::InputFrame& input);
    void draw_context_menu();
    void close_next_tab_of_several();
    void draw_reload_bar(float pixels_per_point);
    void draw_update_bar(float pixels_per_point);
    void draw_find_bar(float pixels_per_point);
    void draw_status_bar(float pixels_per_point);
    // The window's clipboard for a paste; a failed read is said in the notice.
    std::optional<std::string> read_clipboard();
    void draw_editor(const input::InputFrame& input);
    // The frame the editor sees: without the input method's answers meant for the place a
    // composition was left at (they go there), the input method told to drop a composition
    // whose tab is no longer current or while the pointer is pressed. `routed` holds the
    // frame when it differs.
    const input::InputFrame& route_composition(const input::InputFrame& input,
                                               input::InputFrame& routed, bool field_has_keyboard);
    void leave_composition_behind();
    // The composition of the text field that has the keyboard, drawn over the field, and the
    // input method's window placed at that field's caret.
    void show_field_composition(float pixels_per_point);
    void note_composition(const input::InputFrame& input);
    void note_composition(const input::InputEvent& event);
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
    void restore_tabs(const persist::Session& session);
    bool write_session();
    void answer_unsaved(const UnsavedDialog& dialog, DialogAnswer answer);
    void answer_ansi_loss(const AnsiLossDialog& dialog, DialogAnswer answer);
    void restart_into_update();
    void run_step(ui::StepAction action);
    void open_link(ui::PageLink link);
    ImTextureID app_icon_texture();
    find::FindContext find_context();
    void show_find_outcome(const find::FindOutcome& outcome);
    std::chrono::steady_clock::time_point now() const;

    // The records are held behind pointers so that this header names their types only;
    // each is made by the constructor and lives as long as the App.
    std::unique_ptr<AppEnvironment> env_;
    doc::TabList tabs_;
    std::unique_ptr<persist::SettingsState> settings_;
    std::unique_ptr<ThemeState> theme_;
    // The system's caret blink rate and timeout, read once at start.
    std::unique_ptr<platform::CaretBlink> caret_blink_;
    std::unique_ptr<UiFont> ui_font_;
    std::unique_ptr<EditorFontState> fonts_;
    std::unique_ptr<editor::EditorState> editor_;
    // The tab of the open composition; left behind: another tab became current or the
    // pointer was pressed while it was open, and the input method was told to drop it. The
    // span it was left at is where a commit in answer goes.
    std::optional<std::uint64_t> composition_tab_;
    bool composition_left_behind_ = false;
    text::CharRange composition_at_;
    // A text field of the toolkit had the keyboard this frame, and what is composed there.
    bool composing_in_field_ = false;
    std::string field_composition_;
    bool settings_page_ = false;
    std::unique_ptr<ui::TabStripScroll> tab_strip_scroll_;
    std::vector<std::string_view> font_choices_;
    std::unique_ptr<IntegrationState> integration_;
    std::unique_ptr<UpdateState> updates_;
    // Made the first time the page is drawn; nothing when the window could not make it.
    std::optional<ImTextureID> app_icon_;
    DialogStack dialogs_;
    std::unique_ptr<NoticeSlot> notice_;
    std::shared_ptr<HandOffList> hand_off_;
    std::unique_ptr<ipc::HandOffServer> hand_off_server_;
    std::unique_ptr<FocusWatch> focus_watch_;
    std::unique_ptr<TitleState> title_;
    std::unique_ptr<CloseState> close_;
    std::unique_ptr<SessionSaver> session_;
    std::unique_ptr<doc::TextCountCache> counts_;
    std::unique_ptr<find::FindState> find_;
    bool focus_replace_field_ = false;
    std::vector<input::InputEventData> editor_requests_;
    std::unique_ptr<MenuState> menu_;
    std::unique_ptr<ContextMenuState> context_menu_;
    std::unique_ptr<WordSuggestionSource> word_suggestions_;
    // What close_tabs has still to close.
    std::vector<std::uint64_t> tabs_to_close_;
    std::unique_ptr<spell::SpellSession> spell_;
    std::unique_ptr<spell::SpellToggles> spell_toggles_;
    // Frames in a row whose input waited for a field to take the keyboard.
    int input_held_frames_ = 0;
};

} // namespace tovrin::app
