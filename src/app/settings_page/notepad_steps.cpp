#include "app/settings_page/notepad_steps.h"

namespace tovrin::app {
namespace {

using integration::NotepadAppState;
using ui::NotepadStep;
using ui::StepAction;

NotepadStep install_step(const StepsContext& context) {
    const auto& status = context.status;
    const std::string_view button = !status.installed          ? "Install"
                                    : status.is_installed_copy ? "Reinstall"
                                                               : "Update installed copy";
    const std::string_view offer = context.windows_steps
                                       ? "Copies the app to your programs folder, adds it to the "
                                         "Start menu and \"Open with\"."
                                       : "Copies the app to ~/.local/bin, adds it to your "
                                         "applications menu and \"Open with\".";
    return {.title = "1. Install",
            .text = status.installed ? "Installed for this user." : offer,
            .button = button,
            .enabled = context.jobs_available && !context.job_running,
            .action = StepAction::Install};
}

NotepadStep default_apps_step(const StepsContext& context) {
    const bool enabled =
        context.default_apps_available && context.status.installed && !context.job_running;
    if (!context.windows_steps) {
        return {.title = "2. Default for text files",
                .text = "Makes Tovrin Notepad the app that opens text files.",
                .button = "Make it the default",
                .enabled = enabled,
                .action = StepAction::OpenDefaultApps};
    }
    return {.title = "2. Default for text files",
            .text = "Windows lets only you change the default app. This opens the right Settings "
                    "page: pick Tovrin Notepad for .txt.",
            .button = "Open default apps",
            .enabled = enabled,
            .action = StepAction::OpenDefaultApps};
}

NotepadStep redirect_step(const StepsContext& context) {
    constexpr std::string_view title = "3. Replace notepad.exe";
    const auto& status = context.status;
    if (!context.windows_steps) {
        return {.title = title,
                .text = "For Windows: anything that starts notepad.exe opens Tovrin Notepad "
                        "instead. Not available on this system.",
                .button = "Replace",
                .enabled = false,
                .action = StepAction::ConfirmRedirectOn};
    }
    const bool free = context.jobs_available && !context.job_running;
    if (status.redirect_ours) {
        return {.title = title,
                .text = "On. Anything that starts notepad.exe opens Tovrin Notepad.",
                .button = "Undo",
                .enabled = free,
                .action = StepAction::ConfirmRedirectOff};
    }
    return {.title = title,
            .text = status.redirect_present
                        ? "notepad.exe is already redirected to another program."
                        : "Anything that starts notepad.exe (Run, scripts, other apps) opens "
                          "Tovrin Notepad instead. Needs admin once. Can be undone any time.",
            .button = "Replace",
            .enabled = free && status.installed,
            .action = StepAction::ConfirmRedirectOn};
}

NotepadStep notepad_app_step(const StepsContext& context) {
    constexpr std::string_view title = "4. Remove Windows Notepad app";
    if (!context.windows_steps) {
        return {.title = title,
                .text = "For Windows: removes the Windows 11 Notepad app for your user. Not "
                        "available on this system.",
                .button = "Remove",
                .enabled = false,
                .action = StepAction::ConfirmRemoveNotepadApp};
    }
    switch (context.status.notepad_app) {
    case NotepadAppState::Absent:
        return {.title = title,
                .text = "The Windows 11 Notepad app isn't installed for your user.",
                .button = "Reinstall it",
                .enabled = true,
                .action = StepAction::ReinstallNotepadApp};
    case NotepadAppState::Checking:
        return {.title = title, .text = "Checking...", .button = {}, .enabled = false};
    case NotepadAppState::Present:
        break;
    }
    return {.title = title,
            .text = "The Windows 11 Notepad app (with its AI writing tools) is installed. You can "
                    "remove it for your user. It can be reinstalled any time.",
            .button = "Remove",
            .enabled = context.jobs_available && !context.job_running,
            .action = StepAction::ConfirmRemoveNotepadApp};
}

} // namespace

std::optional<NotepadStep> uninstall_step(const StepsContext& context) {
    if (context.windows_steps) {
        return std::nullopt;
    }
    const bool installed = context.status.installed;
    return NotepadStep{
        .title = "Uninstall",
        .text = installed ? "Removes what Install added: the app in ~/.local/bin, its menu entry "
                            "and its icon. Your settings and files stay."
                          : "Nothing is installed for this user.",
        .button = "Uninstall",
        .enabled = installed && context.jobs_available && !context.job_running,
        .action = StepAction::ConfirmUninstall};
}

std::string_view uninstall_note(const StepsContext& context) {
    return context.windows_steps ? "Uninstall any time from Windows Settings > Apps > Installed "
                                   "apps. That also undoes step 3."
                                 : "";
}

std::array<NotepadStep, 4> notepad_steps(const StepsContext& context) {
    return {install_step(context), default_apps_step(context), redirect_step(context),
            notepad_app_step(context)};
}

} // namespace tovrin::app
