#pragma once
// The editor's style for this frame, from the settings, the theme's light or dark answer and
// the system's caret blink.

#include "editor/editor_style.h"
#include "persist/settings.h"
#include "platform/caret_blink.h"

#include <string>

namespace tovrin::app {

editor::EditorStyle editor_style_for(const persist::Settings& settings, bool dark,
                                     std::string font_family,
                                     const platform::CaretBlink& system_blink);

} // namespace tovrin::app
