#pragma once
// A window that records what the App asked of it and runs ImGui without a renderer.

#include "app/input_frame.h"
#include "app/window_port.h"

#include <chrono>
#include <imgui.h>
#include <optional>
#include <string>
#include <vector>

namespace tovrin::app::testing {

class ImGuiHeadless {
public:
    ImGuiHeadless() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(960, 640);
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    ~ImGuiHeadless() { ImGui::DestroyContext(); }
    ImGuiHeadless(const ImGuiHeadless&) = delete;
    ImGuiHeadless& operator=(const ImGuiHeadless&) = delete;
};

class FakeWindow final : public WindowPort {
public:
    std::vector<std::string> titles;
    int closes = 0;
    int cancelled_closes = 0;
    int unminimizes = 0;
    int focuses = 0;
    std::vector<std::chrono::milliseconds> repaint_delays;
    bool in_frame = false;

    void set_title(std::string_view title) override { titles.emplace_back(title); }
    void close() override { ++closes; }
    void cancel_close() override { ++cancelled_closes; }
    void unminimize() override { ++unminimizes; }
    void focus() override { ++focuses; }
    void set_text_input_rect(float, float, float, float) override {}
    void set_clipboard_text(const std::string&) override {}
    void begin_widgets(const InputFrame&) override {
        ImGui::NewFrame();
        in_frame = true;
    }
    void request_repaint() override { repaint_delays.emplace_back(0); }
    void request_repaint_after(std::chrono::milliseconds delay) override {
        repaint_delays.push_back(delay);
    }
    void end_frame() {
        if (in_frame) {
            ImGui::Render();
            in_frame = false;
        }
    }
};

} // namespace tovrin::app::testing
