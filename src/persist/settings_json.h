#pragma once
// The settings record as the text of the settings file.

#include "persist/settings.h"

#include <optional>
#include <string>
#include <string_view>

namespace tovrin::persist {

// The record the text describes, with missing keys taken from `defaults`, font size, zoom
// and tab width clamped and the recent list cut to its length. Nothing when the text is rejected as
// a whole: not one JSON object, a repeated key, a value of the wrong type or out of its type's
// range, an unknown theme, encoding or line-ending name.
std::optional<Settings> parse_settings(std::string_view text, const Settings& defaults);

// The file's text: one key per line in field order, two-space indent, no final newline.
// A recent path that is not valid Unicode is left out. Nothing when the font size is not
// finite, which JSON cannot hold.
std::optional<std::string> serialise_settings(const Settings& settings);

} // namespace tovrin::persist
