// The settings page in the frame: the view it draws from, what its buttons start, and the
// integration jobs they run.

#include "app/app.h"
#include "app/app_environment.h"
#include "app/jobs/integration_jobs.h"
#include "app/jobs/update_state.h"
#include "app/settings_page/notepad_steps.h"
#include "app/settings_page/product_addresses.h"
#include "integration/app_icon.h"
#include "persist/settings_state.h"

#include <string>

namespace tovrin::app {
namespace {

constexpr std::string_view notepad_app_store_page =
    "ms-windows-store://pdp/?ProductId=9MSMLRH6LZF3";

ConfirmDialog confirmation(ui::StepAction action) {
    using ui::StepAction;
    switch (action) {
    case StepAction::ConfirmRedirectOff:
        return {.title = "Give notepad.exe back to Windows?",
                .text = "notepad.exe will open the Windows Notepad again.",
                .confirm_label = "Undo the replacement",
                .job = integration::Job::RedirectOff};
    case StepAction::ConfirmRedirectOn:
        return {.title = "Replace notepad.exe?",
                .text = "Windows will ask for admin permission once. Nothing of Windows is "
                        "deleted: this sets the same redirect Notepad++ uses, and \"Undo\" here "
                        "(or uninstalling Tovrin Notepad) removes it again.",
                .confirm_label = "Replace",
                .job = integration::Job::RedirectOn};
    case StepAction::ConfirmUninstall:
        return {.title = "Uninstall Tovrin Notepad?",
                .text = "This removes the app from ~/.local/bin and its entry and icon from the "
                        "applications menu. Your settings and your files stay, and this window "
                        "stays open until you close it.",
                .confirm_label = "Uninstall",
                .job = integration::Job::Uninstall};
    default:
        return {.title = "Remove the Windows Notepad app?",
                .text = "This uninstalls the Windows 11 Notepad app for your user. It saves "
                        "almost no disk space; the point is getting its AI features and "
                        "background updates out of the way. You can reinstall it from the "
                        "Microsoft Store whenever you want.",
                .confirm_label = "Remove",
                .job = integration::Job::RemoveNotepadApp};
    }
}

} // namespace

void App::show_settings_page() {
    settings_page_ = true;
    font_choices_ = fonts::available_font_choices(env_->font_sources);
    refresh_integration_status();
}

void App::refresh_integration_status() {
    integration_->refresh(env_->read_integration_status, env_->notepad_app_present, *env_->window);
}

void App::start_integration_job(integration::Job job) {
    if (!integration_->start_job(env_->run_integration_job, job, *env_->window)) {
        push_dialog(MessageDialog{.title = std::string(integration_failure_title),
                                  .body = "The job couldn't be started."});
    }
}

void App::poll_integration() {
    std::optional<integration::JobResult> result = integration_->poll(*env_->window);
    if (!result) {
        return;
    }
    if (*result) {
        set_notice(std::move(**result));
    } else {
        push_dialog(MessageDialog{.title = std::string(integration_failure_title),
                                  .body = result->error()});
    }
    refresh_integration_status();
}

void App::draw_settings_page() {
    const StepsContext context{.status = integration_->status(),
                               .job_running = integration_job_running(),
                               .jobs_available = static_cast<bool>(env_->run_integration_job),
                               .default_apps_available =
                                   static_cast<bool>(env_->open_default_apps)};
    const std::array<ui::NotepadStep, 4> steps = notepad_steps(context);
    const ui::SettingsPageChoice choice = ui::draw_settings_page(
        {.settings = settings_->live,
         .fonts = font_choices_,
         .steps = steps,
         .uninstall = uninstall_step(context),
         .closing_note = uninstall_note(context),
         .job_running = integration_job_running(),
         .update_check_running = updates_->check.has_value(),
         .update_message =
             updates_->message ? std::optional<std::string_view>(*updates_->message) : std::nullopt,
         .version = program_version,
         .icon = app_icon_texture()});
    if (choice.back) {
        settings_page_ = false;
        request_editor_focus();
    }
    if (choice.check_now) {
        start_update_check(true, std::chrono::seconds(0));
    }
    if (choice.step) {
        run_step(*choice.step);
    }
    if (choice.link) {
        open_link(*choice.link);
    }
}

void App::run_step(ui::StepAction action) {
    switch (action) {
    case ui::StepAction::Install:
        start_integration_job(integration::Job::Install);
        return;
    case ui::StepAction::OpenDefaultApps:
        if (env_->open_default_apps) {
            if (const auto opened = env_->open_default_apps(); !opened) {
                push_dialog(MessageDialog{.title = std::string(integration_failure_title),
                                          .body = opened.error()});
            }
        }
        return;
    case ui::StepAction::ReinstallNotepadApp:
        env_->open_shell_uri(notepad_app_store_page);
        return;
    case ui::StepAction::ConfirmRedirectOff:
    case ui::StepAction::ConfirmRedirectOn:
    case ui::StepAction::ConfirmRemoveNotepadApp:
    case ui::StepAction::ConfirmUninstall:
        push_dialog(confirmation(action));
        return;
    }
}

void App::open_link(ui::PageLink link) {
    switch (link) {
    case ui::PageLink::WebSite:
        env_->open_url(product_web_site);
        return;
    case ui::PageLink::Source:
        env_->open_url(source_repository);
        return;
    case ui::PageLink::Problems:
        env_->open_url(std::string(source_repository) + "/issues");
        return;
    case ui::PageLink::Support:
        env_->open_url(support_page);
        return;
    }
}

ImTextureID App::app_icon_texture() {
    if (!app_icon_) {
        app_icon_ = nullptr;
        if (const auto texture = env_->window->create_texture(
                integration::app_icon_size, integration::app_icon_size, TextureFormat::Rgba)) {
            const std::vector<std::uint8_t> pixels = integration::draw_app_icon();
            if (env_->window->update_texture(*texture,
                                             {.x = 0,
                                              .y = 0,
                                              .width = integration::app_icon_size,
                                              .height = integration::app_icon_size},
                                             pixels)) {
                app_icon_ = texture->id;
            } else {
                env_->window->destroy_texture(*texture);
            }
        }
    }
    return *app_icon_;
}

} // namespace tovrin::app
