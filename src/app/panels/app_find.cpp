// The find bar in the frame: the Escape rule, keeping the matches current, the postponed
// search's wake-up, and the bar itself.

#include "app/app.h"
#include "app/app_environment.h"
#include "app/commands/commands.h"
#include "app/look/ui_font.h"
#include "find/find_ops.h"
#include "find/find_state.h"
#include "ui/find_bar.h"

#include <algorithm>

namespace tovrin::app {
namespace {

// The wait before the frame that schedule_postponed_search asks for, so that a postponed search is
// taken up even when no input arrives.
constexpr auto postponed_search_wake = std::chrono::milliseconds(520);
// While a replace all runs, update_find asks for a frame this often and so keeps looking for its
// result.
constexpr auto replace_progress_interval = std::chrono::milliseconds(100);

const input::KeyPress* escape_press(const input::InputFrame& input) {
    for (const input::InputEvent& event : input.events) {
        const auto* press = std::get_if<input::KeyPress>(&event.data);
        if (press && press->key == input::Key::Escape) {
            return press;
        }
    }
    return nullptr;
}

} // namespace

// A tab still loading has only a placeholder document, so both pointers are null then. Otherwise
// they lead into the current tab, so the context is built anew for each call and must not outlive
// a tab switch or close.
find::FindContext App::find_context() {
    doc::Tab& tab = tabs_.current_tab();
    return {.document = tab.loader ? nullptr : &tab.document,
            .view = tab.loader ? nullptr : &tab.view,
            .now = now(),
            .wake = repaint_wake(*env_->window)};
}

void App::show_find_outcome(const find::FindOutcome& outcome) {
    if (outcome.open_bar) {
        open_find(false);
    }
    if (outcome.notice) {
        set_notice(*outcome.notice);
    }
}

// Leaves the settings page as well: draw_panels draws no find bar while the page is shown, so the
// bar would be open but unseen.
void App::open_find(bool with_replace) {
    find::open_find(*find_, tabs_.current_tab().document, with_replace);
    settings_page_ = false;
}

void App::find_step(bool forward) {
    show_find_outcome(find::find_step(*find_, find_context(), forward));
}

// Only while no question is pending. An Escape that closes the bar or the page is used up:
// the editor would take it for its own and drop the selection (the match found last).
void App::apply_escape_rule(input::InputFrame& input) {
    const input::KeyPress* escape = escape_press(input);
    if (!dialogs_.empty() || escape == nullptr || (!find_->open && !settings_page_)) {
        return;
    }
    // The press's own modifiers are passed because escape_press accepts Escape with any of them.
    // escape points into input.events, which this call may change, so it isn't read afterwards.
    input.consume_key(escape->key, escape->modifiers);
    find::close_find(*find_);
    settings_page_ = false;
    request_editor_focus();
}

void App::update_find() {
    show_find_outcome(find::refresh_matches(*find_, find_context()));
    // The document is looked up by its id because the user may have switched or closed tabs since
    // the replacement began. Null says that no loaded tab holds it any more.
    show_find_outcome(
        find::take_replace_all(*find_, [this](std::uint64_t doc_id) -> doc::Document* {
            for (doc::Tab& tab : tabs_.tabs()) {
                if (!tab.loader && tab.document.doc_id() == doc_id) {
                    return &tab.document;
                }
            }
            return nullptr;
        }));
    if (find_->replacing) {
        env_->window->request_repaint_after(replace_progress_interval);
    }
}

void App::schedule_postponed_search() {
    // Reading the flag also clears it, so one postponement asks for one frame; left set, it would
    // ask again on each call.
    if (std::exchange(find_->pending, false)) {
        env_->window->request_repaint_after(postponed_search_wake);
    }
}

void App::draw_find_bar(float pixels_per_point) {
    const doc::Document& document = tabs_.current_tab().document;
    const std::string status = find::status_text(*find_, document);
    ui_font_->need(find_->query);
    ui_font_->need(find_->replacement);
    ui_font_->need(status);
    // Copied before the toggles below, so that the comparison after them shows whether an option
    // changed.
    const find::SearchOptions before = find_->options;
    const std::string previous_hint = hint_of(command(CommandId::FindPrevious));
    const std::string next_hint = hint_of(command(CommandId::FindNext));
    const ui::FindBarActions actions =
        ui::draw_find_bar({.query = find_->query,
                           .replacement = find_->replacement,
                           .match_case = find_->options.match_case,
                           .whole_word = find_->options.whole_word,
                           .regex = find_->options.regex,
                           .replace_shown = find_->replace_shown,
                           .focus_field = find_->focus_field,
                           .focus_replace_field = focus_replace_field_,
                           .status = status,
                           .status_is_error = find_->error.has_value() && !find_->replacing,
                           .previous_hint = previous_hint,
                           .next_hint = next_hint,
                           .pixels_per_point = pixels_per_point});
    // A toggle flips its option and a false action leaves it alone: true ^ true is false, true ^
    // false stays true.
    find_->options.match_case ^= actions.toggle_match_case;
    find_->options.whole_word ^= actions.toggle_whole_word;
    find_->options.regex ^= actions.toggle_regex;
    // Comes before the step and replace actions, so that they work with the query and options as
    // they are now.
    if (actions.query_changed || find_->options != before) {
        find::search_changed(*find_, find_context());
    }
    if (actions.toggle_replace_row) {
        find_->replace_shown = !find_->replace_shown;
    }
    // With both set, next wins; previous alone passes false and steps backward.
    if (actions.next || actions.previous) {
        find_step(actions.next);
    }
    if (actions.replace) {
        show_find_outcome(find::replace_current(*find_, find_context()));
    }
    if (actions.replace_all) {
        show_find_outcome(find::replace_all(*find_, find_context()));
    }
    if (actions.close) {
        find::close_find(*find_);
        request_editor_focus();
    }
    // A focus request still standing here needs another frame, which would otherwise wait for the
    // next input.
    if (find_->focus_field || focus_replace_field_) {
        env_->window->request_repaint();
    }
}

} // namespace tovrin::app
