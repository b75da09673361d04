#include "main/imgui_session.h"

#include <SDL_opengl.h>
#include <algorithm>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <utility>

namespace tovrin {

std::expected<ImGuiSession, std::string> ImGuiSession::start(const GlWindow& window) {
    IMGUI_CHECKVERSION();
    ImGuiSession session;
    ImGui::CreateContext();
    session.context_ = true;
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().LogFilename = nullptr;
    session.sdl_backend_ = ImGui_ImplSDL2_InitForOpenGL(window.window(), window.context());
    session.gl_backend_ = ImGui_ImplOpenGL3_Init("#version 130");
    if (!session.sdl_backend_ || !session.gl_backend_) {
        return std::unexpected(std::string("The OpenGL renderer could not be set up."));
    }
    return session;
}

ImGuiSession::ImGuiSession(ImGuiSession&& other) noexcept
    : context_(std::exchange(other.context_, false)),
      sdl_backend_(std::exchange(other.sdl_backend_, false)),
      gl_backend_(std::exchange(other.gl_backend_, false)) {}

ImGuiSession::~ImGuiSession() {
    if (gl_backend_) {
        ImGui_ImplOpenGL3_Shutdown();
    }
    if (sdl_backend_) {
        ImGui_ImplSDL2_Shutdown();
    }
    if (context_) {
        ImGui::DestroyContext();
    }
}

void ImGuiSession::new_frame(std::optional<ImVec2> pointer) {
    ImGui_ImplOpenGL3_NewFrame();
    // The App changed the interface font's atlas: its texture is made again from the new one.
    if (!ImGui::GetIO().Fonts->IsBuilt()) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    ImGui_ImplSDL2_NewFrame();
    // The backend asks for the pointer only while the window has the keyboard focus, and on X11
    // its answer stays where the last click was: the window's motion events are always current.
    if (pointer) {
        ImGui::GetIO().MousePos = *pointer;
    }
    ImGui::NewFrame();
}

void ImGuiSession::render(SDL_Window* window) {
    ImGui::Render();
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    glViewport(0, 0, width, height);
    // Never seen: the panels cover the whole window.
    glClearColor(8 / 255.0f, 8 / 255.0f, 8 / 255.0f, 180 / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

bool ImGuiSession::measured_new_windows() {
    const ImVector<ImGuiWindow*>& windows = ImGui::GetCurrentContext()->Windows;
    return std::any_of(windows.begin(), windows.end(), [](const ImGuiWindow* window) {
        return window->Active && window->Appearing && window->Hidden;
    });
}

} // namespace tovrin
