#pragma once
// Lets the system's word that its settings changed reach the event queue, as SDL_SYSWMEVENT.
// Only Windows says so (WM_SETTINGCHANGE "ImmersiveColorSet" when the app theme changes);
// SDL 2 has no event of its own for it.

namespace tovrin::runner {

void watch_system_settings();

} // namespace tovrin::runner
