#pragma once
// Headless App tests that point and click: the pointer moves first, then a button goes down
// for one frame and up in the next, as a real click does.

#include "app_fixture.h"

#include <imgui.h>

namespace tovrin::app {

class PointerTest : public AppTest {
protected:
    void hover(App& app, ImVec2 at) {
        ImGui::GetIO().MousePos = at;
        frame(app);
    }

    void click(App& app, ImVec2 at, ImGuiMouseButton button = ImGuiMouseButton_Left) {
        hover(app, at);
        ImGuiIO& io = ImGui::GetIO();
        io.MouseDown[button] = true;
        frame(app);
        io.MouseDown[button] = false;
        frame(app);
    }
};

} // namespace tovrin::app
