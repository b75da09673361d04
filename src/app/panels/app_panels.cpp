// The panels in layout order, the tab strip, reload and status bars around the editor, and
// what their clicks do.

#include "app/app.h"
#include "app/app_environment.h"
#include "app/commands/commands.h"
#include "app/files/loading.h"
#include "app/files/needs_saving.h"
#include "app/jobs/update_state.h"
#include "app/look/theme.h"
#include "app/look/ui_font.h"
#include "app/panels/status_texts.h"
#include "doc/text_counts.h"
#include "find/find_state.h"
#include "persist/settings_state.h"
#include "ui/central_panel.h"
#include "ui/loading_view.h"
#include "ui/reload_bar.h"
#include "ui/side_panel.h"
#include "ui/status_bar.h"
#include "ui/tab_strip.h"
#include "ui/tab_strip_window.h"

#include <vector>

namespace tovrin::app {
namespace {

// The path decides the hover text, so a tab that was never saved gets a fixed one.
ui::TabStripTab strip_tab(const doc::Tab& tab) {
    std::string label = tab.document.title();
    if (tab.loader) {
        label += " (loading)";
    }
    const auto& path = tab.document.path;
    return {.tab_id = tab.tab_id,
            .label = std::move(label),
            .hover_text = path ? platform::path_to_text(*path) : "Not saved yet",
            .needs_saving = needs_saving(tab)};
}

} // namespace

void App::draw_tab_strip(float pixels_per_point) {
    std::vector<ui::TabStripTab> strip;
    strip.reserve(tabs_.size());
    for (const doc::Tab& tab : tabs_.tabs()) {
        strip.push_back(strip_tab(tab));
        ui_font_->need(strip.back().label);
        ui_font_->need(strip.back().hover_text);
    }
    ui_font_->need(ui::unsaved_mark);
    // The callback only records the clicks, and they are carried out after the panel is done, so
    // no tab is added or closed while the strip is being drawn. The callback writes to this local,
    // so draw_side_panel has to run it before returning.
    ui::TabStripClicks clicks;
    const float height = (ui::tab_strip_top_margin + ui::tab_strip_height) * pixels_per_point;
    ui::draw_side_panel("tabs", ui::PanelEdge::Top, height, 0,
                        ui::tab_strip_top_margin * pixels_per_point, [&] {
                            clicks = ui::draw_tab_strip({.tabs = strip,
                                                         .current = tabs_.current_index(),
                                                         .scroll = *tab_strip_scroll_,
                                                         .settings_shown = settings_page_,
                                                         .dark = theme_->dark(),
                                                         .pixels_per_point = pixels_per_point});
                        });
    // Compared before the new scroll is stored. A strip that moved asks for another frame, one at
    // rest doesn't, so the repaints end by themselves.
    if (clicks.scroll.first != tab_strip_scroll_->first) {
        env_->window->request_repaint();
    }
    *tab_strip_scroll_ = clicks.scroll;
    if (clicks.new_tab) {
        run_command(*this, CommandId::NewTab);
    }
    if (clicks.gear) {
        if (settings_page_) {
            settings_page_ = false;
            request_editor_focus();
        } else {
            show_settings_page();
        }
    }
    // The index is the tab's place in the strip as just drawn. The settings page is left too,
    // since draw_panels would show it instead of the chosen tab's text.
    if (clicks.select) {
        tabs_.set_current(*clicks.select);
        settings_page_ = false;
        request_editor_focus();
    }
    if (clicks.close) {
        close_tab_with_check(*clicks.close);
    }
    if (clicks.menu) {
        open_tab_menu(*clicks.menu, {clicks.menu_x, clicks.menu_y});
    }
}

void App::draw_reload_bar(float pixels_per_point) {
    const std::size_t current = tabs_.current_index();
    switch (ui::draw_reload_bar(pixels_per_point)) {
    // A reload that fails leaves changed_on_disk set, so the bar is still there in the next frame
    // and the choice can be made again.
    case ui::ReloadChoice::LoadNewVersion:
        reload(current);
        break;
    case ui::ReloadChoice::KeepMine:
        keep_mine(current);
        break;
    case ui::ReloadChoice::None:
        break;
    }
}

void App::draw_status_bar(float pixels_per_point) {
    doc::Tab& tab = tabs_.current_tab();
    doc::Document& document = tab.document;
    // The tab's document is a placeholder until the file has been read.
    const ui::StatusBarView view{
        .document =
            tab.loader ? std::nullopt
                       : std::optional(ui::DocumentStatus{.position = caret_text(document),
                                                          .selection = selection_text(document),
                                                          .counts = counts_text(document, *counts_),
                                                          .encoding = document.encoding,
                                                          .eol = document.eol}),
        .zoom = settings_->live.zoom,
        .pixels_per_point = pixels_per_point};
    ui::StatusBarChoice choice;
    const float margin_x = ui::status_bar_margin_x * pixels_per_point;
    const float margin_y = ui::status_bar_margin_y * pixels_per_point;
    ui::draw_side_panel("status", ui::PanelEdge::Bottom, ui::status_bar_height(pixels_per_point),
                        margin_x, margin_y, [&] { choice = ui::draw_status_bar(view); });
    // Encoding and line ending affect the file to be written but not the text in the editor, so no
    // edit marks the document as modified and it is done here.
    if (choice.encoding) {
        document.encoding = *choice.encoding;
        document.mark_modified();
    }
    if (choice.eol) {
        document.eol = *choice.eol;
        document.mark_modified();
    }
    if (choice.reset_zoom) {
        run_command(*this, CommandId::ResetZoom);
    }
}

// The order of the calls is the layout, and the central panel comes last to take the space left.
// The tab strip also comes first because its clicks can change the current tab and settings_page_:
// the conditions below read both afterwards, so a click on a tab brings back the find bar, status
// bar and editor in the same frame. For the same reason the current tab is fetched anew at each
// use and no reference to it is kept.
void App::draw_panels(const input::InputFrame& input) {
    draw_tab_strip(input.pixels_per_point);
    draw_menu_bar();
    // Shown over the settings page too, unlike the find and status bars.
    if (tabs_.current_tab().changed_on_disk) {
        draw_reload_bar(input.pixels_per_point);
    }
    if (updates_->available) {
        draw_update_bar(input.pixels_per_point);
    }
    if (find_->open && !settings_page_) {
        draw_find_bar(input.pixels_per_point);
    }
    if (settings_->live.status_bar && !settings_page_) {
        draw_status_bar(input.pixels_per_point);
    }
    ui::draw_central_panel("central", [&] {
        if (settings_page_) {
            draw_settings_page();
            return;
        }
        // A tab with a loader must not reach draw_editor, because its document is only a
        // placeholder.
        if (const std::optional<doc::Loader>& loader = tabs_.current_tab().loader) {
            ui::draw_loading_view(read_fraction(*loader));
        } else {
            draw_editor(input);
        }
    });
}

} // namespace tovrin::app
