#include "app/app.h"

#include "persist/settings_file.h"

#include <imgui.h>

namespace tovrin::app {

App::App(AppEnvironment environment, const LaunchOptions& options) : env_(std::move(environment)) {
    settings_.live = load_settings(env_.data_folder, env_.default_font);
    settings_.written = settings_.live;
    // Ctrl with the wheel and the zoom chords belong to the editor's zoom, not the toolkit's.
    ImGui::GetIO().FontAllowUserScaling = false;
    for (const std::filesystem::path& file : options.files) {
        open_path(file);
    }
    if (tabs_.tabs().empty()) {
        new_document();
    }
    if (options.updated) {
        set_notice("Updated to version " + std::string(program_version));
    }
}

void App::on_exit() {
    save_settings(env_.data_folder, settings_.live);
}

void App::new_document() {
    tabs_.new_document(settings_.live.new_file_encoding, settings_.live.new_file_eol);
    settings_page_ = false;
    editor_.focus = true;
}

void App::add_tab(Document document, std::optional<DocumentReceiver> loader) {
    tabs_.add_tab(std::move(document), std::move(loader));
    settings_page_ = false;
}

void App::close_tab(std::size_t index) {
    const TabList::Closed closed =
        tabs_.close_tab(index, settings_.live.new_file_encoding, settings_.live.new_file_eol);
    if (closed.made_fresh_tab) {
        settings_page_ = false;
    }
    editor_.focus = true;
}

void App::set_notice(std::string text) {
    notice_ = Notice{std::move(text), now()};
}

void App::push_dialog(Dialog dialog) {
    dialogs_.push_back(std::move(dialog));
}

} // namespace tovrin::app
