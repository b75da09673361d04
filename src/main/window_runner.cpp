#include "main/window_runner.h"

#include "main/repaint_schedule.h"
#include "main/sdl_input.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <cmath>
#include <imgui.h>
#include <utility>

namespace tovrin {
namespace {

std::unexpected<std::string> sdl_failure() {
    return std::unexpected(std::string(SDL_GetError()));
}

// Points to pixels. Windows reports pixels once the process is DPI aware; elsewhere SDL
// already works in points.
float display_scale(int display) {
#ifdef _WIN32
    float dpi = 0;
    if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0) {
        return dpi / 96.0f;
    }
#else
    (void)display;
#endif
    return 1.0f;
}

int scaled(int points, float scale) {
    return static_cast<int>(std::lround(points * scale));
}

struct SdlSession {
    ~SdlSession() { SDL_Quit(); }
};

struct WindowHandle {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~WindowHandle() {
        if (context) {
            SDL_GL_DeleteContext(context);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
    }
};

struct ImGuiSession {
    bool sdl = false;
    bool gl = false;
    ~ImGuiSession() {
        if (gl) {
            ImGui_ImplOpenGL3_Shutdown();
        }
        if (sdl) {
            ImGui_ImplSDL2_Shutdown();
        }
        ImGui::DestroyContext();
    }
};

void set_icon(SDL_Window* window, const WindowOptions& options) {
    if (options.icon_rgba.size() !=
        static_cast<std::size_t>(options.icon_size) * options.icon_size * 4) {
        return;
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(options.icon_rgba.data()), options.icon_size, options.icon_size,
        32, options.icon_size * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

class SdlWindowPort final : public app::WindowPort {
public:
    SdlWindowPort(SDL_Window* window, Uint32 wake_event)
        : window_(window), wake_event_(wake_event), repaints_([wake_event] {
              SDL_Event event{};
              event.type = wake_event;
              SDL_PushEvent(&event);
          }) {}

    RepaintSchedule& repaints() { return repaints_; }
    void start_frame(FrameEvents* events) {
        events_ = events;
        close_cancelled_ = false;
        widgets_started_ = false;
    }
    bool close_cancelled() const { return close_cancelled_; }
    bool widgets_started() const { return widgets_started_; }

    void set_title(std::string_view title) override {
        SDL_SetWindowTitle(window_, std::string(title).c_str());
    }
    void close() override {
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    }
    void cancel_close() override { close_cancelled_ = true; }
    void unminimize() override {
        if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) {
            SDL_RestoreWindow(window_);
        }
    }
    void focus() override { SDL_RaiseWindow(window_); }
    void set_text_input_rect(float x, float y, float width, float height) override {
        SDL_Rect rect{static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
                      static_cast<int>(height)};
        SDL_SetTextInputRect(&rect);
    }
    void set_clipboard_text(const std::string& text) override {
        SDL_SetClipboardText(text.c_str());
    }

    void begin_widgets(const app::InputFrame& /*input*/) override {
        if (widgets_started_ || !events_) {
            return;
        }
        const std::vector<bool> withheld = events_->withheld_events();
        for (std::size_t i = 0; i < events_->events.size(); ++i) {
            if (!withheld[i]) {
                ImGui_ImplSDL2_ProcessEvent(&events_->events[i]);
            }
        }
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        widgets_started_ = true;
    }

    void request_repaint() override { repaints_.request_now(); }
    void request_repaint_after(std::chrono::milliseconds delay) override {
        repaints_.request_after(delay);
    }

private:
    SDL_Window* window_;
    Uint32 wake_event_;
    RepaintSchedule repaints_;
    FrameEvents* events_ = nullptr;
    bool close_cancelled_ = false;
    bool widgets_started_ = false;
};

// Blocks until an event arrives or the schedule's moment has come, then drains the queue.
void wait_for_frame(const RepaintSchedule& repaints, bool follow_up, FrameEvents& frame) {
    SDL_Event event;
    if (!follow_up) {
        const auto wait = repaints.time_to_wait(RepaintSchedule::Clock::now());
        const bool got = wait ? SDL_WaitEventTimeout(&event, static_cast<int>(wait->count())) != 0
                              : SDL_WaitEvent(&event) != 0;
        if (got) {
            frame.add(event);
        }
    }
    while (SDL_PollEvent(&event)) {
        frame.add(event);
    }
}

} // namespace

std::expected<void, std::string> run_window(const WindowOptions& options,
                                            const AppCreator& create_app) {
    SDL_SetMainReady();
    SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", options.app_id.c_str(), 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.app_id.c_str(), 0);
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return sdl_failure();
    }
    SdlSession sdl;
    const Uint32 wake_event = SDL_RegisterEvents(1);

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    const float scale = display_scale(0);
    WindowHandle handle;
    handle.window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         scaled(options.width, scale), scaled(options.height, scale),
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!handle.window) {
        return sdl_failure();
    }
    SDL_SetWindowMinimumSize(handle.window, scaled(options.min_width, scale),
                             scaled(options.min_height, scale));
    set_icon(handle.window, options);
    handle.context = SDL_GL_CreateContext(handle.window);
    if (!handle.context) {
        return sdl_failure();
    }
    SDL_GL_MakeCurrent(handle.window, handle.context);
    SDL_GL_SetSwapInterval(1);
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    SDL_StartTextInput();

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiSession imgui;
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().LogFilename = nullptr;
    imgui.sdl = ImGui_ImplSDL2_InitForOpenGL(handle.window, handle.context);
    imgui.gl = ImGui_ImplOpenGL3_Init("#version 130");
    if (!imgui.sdl || !imgui.gl) {
        return std::unexpected(std::string("The OpenGL renderer could not be set up."));
    }

    SdlWindowPort port(handle.window, wake_event);
    auto created = create_app(port);
    if (!created) {
        return std::unexpected(created.error());
    }
    std::unique_ptr<app::FrameClient> client = std::move(*created);

    bool follow_up = true; // the first frame runs at once
    for (;;) {
        FrameEvents frame;
        wait_for_frame(port.repaints(), follow_up, frame);
        port.repaints().frame_started(RepaintSchedule::Clock::now());
        frame.input.focused = (SDL_GetWindowFlags(handle.window) & SDL_WINDOW_INPUT_FOCUS) != 0;
        frame.input.pixels_per_point = display_scale(SDL_GetWindowDisplayIndex(handle.window));

        port.start_frame(&frame);
        client->update(frame.input);
        port.begin_widgets(frame.input);
        ImGui::Render();
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(handle.window, &width, &height);
        glViewport(0, 0, width, height);
        glClearColor(8 / 255.0f, 8 / 255.0f, 8 / 255.0f, 180 / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        SDL_GL_SwapWindow(handle.window);
        port.start_frame(nullptr);

        if (frame.input.close_requested && !port.close_cancelled()) {
            break;
        }
        // Widgets settle hover and click state one frame after the input that changed it.
        follow_up = frame.had_input;
    }
    client->on_exit();
    return {};
}

} // namespace tovrin
