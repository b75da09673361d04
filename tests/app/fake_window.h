#pragma once
// A window that records what the App asked of it and runs ImGui without a renderer.

#include "app/window/window_close.h"
#include "app/window/window_port.h"
#include "input/input_frame.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <imgui.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tovrin::app::testing {

// Without a renderer nobody builds the atlas; the App may also have changed it.
inline void build_font_atlas() {
    if (!ImGui::GetIO().Fonts->IsBuilt()) {
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        // Asking for the pixels builds the atlas as a side effect. The pointer and sizes are
        // dropped, and the atlas keeps owning the pixels.
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
}

class ImGuiHeadless {
public:
    ImGuiHeadless() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // A null name keeps ImGui from loading or writing its ini file, so no layout carries over
        // from one test to the next.
        io.IniFilename = nullptr;
        // Tests that click compute positions from this size; changing it moves whatever is placed
        // from the right edge.
        io.DisplaySize = ImVec2(960, 640);
        io.DeltaTime = 1.0f / 60.0f;
        build_font_atlas();
    }
    ~ImGuiHeadless() { ImGui::DestroyContext(); }
    // A copy would destroy the same context a second time.
    ImGuiHeadless(const ImGuiHeadless&) = delete;
    ImGuiHeadless& operator=(const ImGuiHeadless&) = delete;
};

// A texture as the double holds it: its pixels in the texture's own format.
struct FakeTexture {
    Texture texture;
    std::vector<std::uint8_t> pixels;
    // Set in place of erasing the entry, since erasing would shift later textures away from their
    // ids.
    bool destroyed = false;
};

class FakeWindow final : public WindowPort {
public:
    std::vector<std::string> titles;
    int closes = 0;
    int cancelled_closes = 0;
    int unminimizes = 0;
    int focuses = 0;
    std::uint64_t native_id = 0x2a00007;
    std::string clipboard;
    // Reads fail while set, as when the program holding the clipboard does not answer.
    bool clipboard_unreadable = false;
    int clipboard_reads = 0;
    int input_method_resets = 0;
    input::Point text_input_at;
    std::vector<FakeTexture> textures; // textures[i] has the id i + 1
    std::vector<std::chrono::milliseconds> repaint_delays;
    // Repaints asked for from other threads (workers waking the window) are only counted, so
    // that a test reads repaint_delays without racing them.
    std::shared_ptr<std::atomic<int>> wakes = std::make_shared<std::atomic<int>>(0);
    std::thread::id window_thread = std::this_thread::get_id();
    // The events begin_widgets handed on in the last frame.
    std::vector<input::InputEvent> widget_events;
    bool in_frame = false;
    // Driven as the window runner drives the real window's: a frame whose request it lets
    // through ends the window.
    WindowClose close_state;
    bool ended = false;

    void set_title(std::string_view title) override { titles.emplace_back(title); }
    void close() override {
        ++closes;
        close_state.ask();
    }
    void cancel_close() override {
        ++cancelled_closes;
        close_state.refuse();
    }
    void unminimize() override { ++unminimizes; }
    void focus() override { ++focuses; }
    std::uint64_t native_window() override { return native_id; }
    void set_text_input_rect(float x, float y, float, float) override { text_input_at = {x, y}; }
    void reset_input_method() override { ++input_method_resets; }
    void set_clipboard_text(const std::string& text) override { clipboard = text; }
    std::optional<std::string> clipboard_text() override {
        ++clipboard_reads;
        if (clipboard_unreadable) {
            return std::nullopt;
        }
        return clipboard;
    }

    std::expected<Texture, std::string> create_texture(int width, int height,
                                                       TextureFormat format) override {
        // A refused size returns before anything is stored, so a failed call uses up no id.
        if (auto checked = check_texture_size(width, height); !checked) {
            return std::unexpected(checked.error());
        }
        const Texture texture{.id = reinterpret_cast<ImTextureID>(textures.size() + 1),
                              .width = width,
                              .height = height,
                              .format = format};
        // Zero-filled: 4 x 2 pixels at 4 bytes each make 32 bytes. Widening the width first keeps
        // the product out of int arithmetic.
        textures.push_back({texture, std::vector<std::uint8_t>(static_cast<std::size_t>(width) *
                                                               height * bytes_per_pixel(format))});
        return texture;
    }
    std::expected<void, std::string> update_texture(const Texture& texture, TextureRect rect,
                                                    std::span<const std::uint8_t> pixels) override {
        if (auto checked = check_texture_update(texture, rect, pixels.size()); !checked) {
            return checked;
        }
        FakeTexture& held = held_texture(texture);
        const std::size_t bpp = bytes_per_pixel(texture.format);
        const std::size_t row_bytes = static_cast<std::size_t>(rect.width) * bpp;
        for (int row = 0; row < rect.height; ++row) {
            // Source rows are packed without gaps, while target rows are as wide as the whole
            // texture. With a texture 10 wide, 4 bytes per pixel and a rect at (2, 3), row 1 goes
            // to byte (4 * 10 + 2) * 4 = 168.
            const std::size_t to = (static_cast<std::size_t>(rect.y + row) * texture.width +
                                    static_cast<std::size_t>(rect.x)) *
                                   bpp;
            std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * row_bytes), row_bytes,
                        held.pixels.begin() + static_cast<std::ptrdiff_t>(to));
        }
        return {};
    }
    void destroy_texture(const Texture& texture) override {
        held_texture(texture).destroyed = true;
    }

    void begin_widgets(const input::InputFrame& input) override {
        widget_events = input.events;
        build_font_atlas();
        ImGui::NewFrame();
        in_frame = true;
    }
    void request_repaint() override {
        if (std::this_thread::get_id() != window_thread) {
            ++*wakes;
        } else {
            repaint_delays.emplace_back(0);
        }
    }
    void request_repaint_after(std::chrono::milliseconds delay) override {
        repaint_delays.push_back(delay);
    }
    void start_frame(input::InputFrame& input) { close_state.begin_frame(input); }
    void end_frame() {
        if (in_frame) {
            ImGui::Render();
            in_frame = false;
        }
        ended = ended || close_state.ends_window();
    }

private:
    // An id that was never handed out makes at() throw; id 0 wraps round to the largest index and
    // throws too.
    FakeTexture& held_texture(const Texture& texture) {
        return textures.at(reinterpret_cast<std::uintptr_t>(texture.id) - 1);
    }
};

} // namespace tovrin::app::testing
