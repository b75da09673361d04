#pragma once
// The find bar: the find field with its count, the step buttons, the three toggles and, when
// shown, the replace row. It edits the two texts in place and says what else the user did.

#include <string>
#include <string_view>

namespace tovrin::ui {

struct FindBarView {
    std::string& query;
    std::string& replacement;
    bool match_case = false;
    bool whole_word = false;
    bool regex = false;
    bool replace_shown = false;
    // Set: the find field takes the keyboard with its text selected; cleared once it has it.
    bool& focus_field;
    // Set while the replace field should get the keyboard back after Enter.
    bool& focus_replace_field;
    std::string_view status;
    bool status_is_error = false;
    // The chords of Find previous and Find next, for the buttons' hover texts.
    std::string_view previous_hint;
    std::string_view next_hint;
    float pixels_per_point = 1.0f;
};

struct FindBarActions {
    bool query_changed = false;
    bool toggle_match_case = false;
    bool toggle_whole_word = false;
    bool toggle_regex = false;
    bool next = false;
    bool previous = false;
    bool replace = false;
    bool replace_all = false;
    bool toggle_replace_row = false;
    bool close = false;
};

inline constexpr std::string_view replace_hint = "Use $1, $2 for groups, \\n for a line break";

// Draws the bar as the top panel "find".
FindBarActions draw_find_bar(FindBarView view);

} // namespace tovrin::ui
