#pragma once
// The settings page that stands in the editor's place: the settings, bound to their controls
// so that a change shows in the same frame; the steps that make the program the user's
// notepad; updates; and the About block.

#include "persist/settings.h"

#include <array>
#include <cstdint>
#include <imgui.h>
#include <optional>
#include <span>
#include <string_view>

namespace tovrin::ui {

enum class StepAction : std::uint8_t {
    Install,
    OpenDefaultApps,
    ConfirmRedirectOff,
    ConfirmRedirectOn,
    ReinstallNotepadApp,
    ConfirmRemoveNotepadApp,
    ConfirmUninstall,
};

// One row of "Make it your notepad": its texts and its control, a button or, while the
// answer is being worked out, a spinner.
struct NotepadStep {
    std::string_view title;
    std::string_view text;
    std::string_view button; // empty: the spinner
    bool enabled = false;
    StepAction action = StepAction::Install;
    friend bool operator==(const NotepadStep&, const NotepadStep&) = default;
};

enum class PageLink : std::uint8_t { WebSite, Source, Problems, Support };

struct SettingsPageView {
    persist::Settings& settings; // edited in place
    std::span<const std::string_view> fonts;
    std::span<const NotepadStep, 4> steps;
    // A last row where the program uninstalls itself; else the note that says where it is done.
    std::optional<NotepadStep> uninstall;
    std::string_view closing_note;
    bool job_running = false;
    bool update_check_running = false;
    std::optional<std::string_view> update_message;
    std::string_view version;
    ImTextureID icon = nullptr; // nothing: the icon's place stays empty
};

struct SettingsPageChoice {
    bool back = false;
    bool check_now = false;
    std::optional<StepAction> step;
    std::optional<PageLink> link;
};

// The page's content column in points: the left margin and the width.
struct PageColumn {
    float left = 0;
    float width = 0;
};
PageColumn page_column(float available_width);

// Draws the page into the current window, which it fills with a scrolling area.
SettingsPageChoice draw_settings_page(const SettingsPageView& view);

} // namespace tovrin::ui
