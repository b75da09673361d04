// The editor in the central panel and its spelling.

#include "app/app.h"
#include "app/app_environment.h"
#include "app/commands/commands.h"
#include "app/commands/context_menu.h"
#include "app/commands/menu_state.h"
#include "app/look/editor_fonts.h"
#include "app/look/editor_style_for.h"
#include "app/look/theme.h"
#include "editor/editor_state.h"
#include "editor/editor_view.h"
#include "find/find_ops.h"
#include "find/find_state.h"
#include "persist/settings_state.h"
#include "platform/caret_blink.h"
#include "spell/spell_session.h"
#include "spell/spell_toggles.h"
#include "ui/editor_area.h"

namespace tovrin::app {
namespace {

spell::ShownText shown_text(const doc::Document& document) {
    spell::ShownText shown{
        .document = document.doc_id(), .revision = document.revision(), .last_edit = {}};
    if (const auto& change = document.last_change();
        change && change->revision == document.revision()) {
        shown.last_edit = spell::TextEdit{change->pos, change->removed, change->inserted};
    }
    return shown;
}

} // namespace

WordSuggestionSource App::spelling_suggestions() {
    return {
        .at = [this](const doc::Document& document,
                     text::CharIndex at) -> std::optional<WordSuggestions> {
            if (!spelling_checked()) {
                return std::nullopt;
            }
            const std::vector<text::CharRange> marked =
                spell_->known_misspellings(document.text(), at, at + text::CharDelta(1));
            if (marked.empty()) {
                return std::nullopt;
            }
            std::string text = document.text().slice(marked.front().start, marked.front().end);
            std::vector<std::string> suggestions = spell_->suggestions(text, most_suggestions);
            return WordSuggestions{.word = marked.front(),
                                   .text = std::move(text),
                                   .suggestions = std::move(suggestions),
                                   .can_add = true,
                                   .can_ignore = true};
        },
        .add_to_dictionary = [this](const std::string& word) { spell_->add_to_dictionary(word); },
        .ignore = [this](const std::string& word) { spell_->ignore(word); }};
}

bool App::spelling_checked() const {
    const doc::Document& document = tabs_.current_tab().document;
    return spell_toggles_->checked(document.doc_id(),
                                   document.path.value_or(std::filesystem::path()),
                                   settings_->live.spell_check);
}

void App::toggle_spelling() {
    const doc::Document& document = tabs_.current_tab().document;
    spell_toggles_->toggle(document.doc_id(), document.path.value_or(std::filesystem::path()),
                           settings_->live.spell_check);
}

void App::draw_editor(const input::InputFrame& frame) {
    const float scale = frame.pixels_per_point;
    if (editor_->focus_requested()) {
        ui::release_text_field();
    }
    const ui::EditorArea area = ui::editor_area(scale);
    input::InputFrame routed;
    const input::InputFrame& input = route_composition(frame, routed, area.keyboard_elsewhere);
    const editor::EditorStyle style =
        editor_style_for(settings_->live, theme_->dark(), fonts_->family(), *caret_blink_);
    editor::EditorInput editor_input{
        .frame = &input,
        .area = area.rect,
        .pointer_over = area.pointer_over,
        .enabled = dialogs_.empty(),
        .focus_taken_elsewhere =
            area.keyboard_elsewhere || menu_->open() || context_menu_->menu.has_value(),
        .now = now(),
        .copy_to_clipboard =
            [this](const std::string& text) { env_->window->set_clipboard_text(text); },
        .read_clipboard = [this] { return read_clipboard(); },
        .misspelled = {}};
    if (fonts_->set_scale(scale)) {
        editor_->forget_font();
    }
    doc::Tab& tab = tabs_.current_tab();
    doc::Document& document = tab.document;
    spell_->begin_frame(shown_text(document));
    const bool check_spelling = spelling_checked();
    if (check_spelling) {
        editor_input.misspelled = [this, &document](text::CharIndex from, text::CharIndex to) {
            return spell_->misspelled(document.text(), from, to);
        };
    }
    // Matches are painted only while the bar shows them.
    const std::span<const text::CharRange> matches =
        find_->open ? std::span<const text::CharRange>(find_->matches)
                    : std::span<const text::CharRange>();
    const std::optional<text::CharRange> current =
        find_->open ? find::current_match(*find_, document) : std::nullopt;
    const editor::EditorResult result = editor::show_editor(
        *editor_, document, tab.view, style, fonts_->metrics(), editor_input, matches, current);
    if (check_spelling) {
        spell_->end_frame(document.text());
    }
    ui::show_editor_result(result, scale, fonts_->glyph_source(*env_->window));
    fonts_->upload_pages(*env_->window);

    if (const auto& cursor = result.ime_cursor_rect) {
        env_->window->set_text_input_rect(cursor->left, cursor->top, cursor->width(),
                                          cursor->height());
    }
    if (result.repaint_now) {
        env_->window->request_repaint();
    }
    if (result.repaint_after) {
        env_->window->request_repaint_after(*result.repaint_after);
    }
    if (const auto& click = result.context_click) {
        open_text_menu(click->at,
                       input::Point{click->position.x * scale, click->position.y * scale});
    }
    // The menu asked for by its key opens below the caret, or at the text's corner when the
    // editor has no caret to show.
    if (context_menu_->at_caret) {
        const editor::Rect caret = result.ime_cursor_rect.value_or(area.rect);
        context_menu_->open_at = input::Point{caret.left * scale, caret.bottom * scale};
        context_menu_->at_caret = false;
    }
    if (result.zoom_request != 0) {
        run_command(*this, result.zoom_request > 0 ? CommandId::ZoomIn : CommandId::ZoomOut);
    }
}

} // namespace tovrin::app
