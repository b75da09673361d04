#pragma once
// The editor's style for this frame, from the settings and the theme's light or dark answer.

#include "editor/editor_style.h"
#include "persist/settings.h"

#include <string>

namespace tovrin::app {

editor::EditorStyle editor_style_for(const Settings& settings, bool dark, std::string font_family);

} // namespace tovrin::app
