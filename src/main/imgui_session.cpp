#include "main/imgui_session.h"

#include "main/frame_damage.h"
#include "main/gl_frame_cache.h"
#include "main/gl_textures.h"
#include "main/imgui_draw_triangles.h"

#include <SDL_opengl.h>
#include <algorithm>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <utility>

namespace tovrin::runner {

struct ImGuiSession::KeptFrame {
    std::optional<GlFrameCache> cache;
    // What the cache holds: the triangles drawn into it, while they can be compared.
    std::optional<std::vector<DrawnTriangle>> triangles;
    std::uint64_t texture_changes = 0;
    // The window system has shown, uncovered or resized the window since the last frame.
    bool exposed = true;
};

namespace {

void clear_and_draw(ImDrawData* data) {
    // Never seen: the panels cover the whole window.
    glClearColor(8 / 255.0f, 8 / 255.0f, 8 / 255.0f, 180 / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(data);
}

// Draws again only the areas, each cleared and drawn with every command clipped to it, which
// leaves each of their pixels as a whole frame would.
void draw_areas(ImDrawData* data, const std::vector<PixelRect>& areas, int height) {
    for (const PixelRect& area : areas) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(area.x0, height - area.y1, area.x1 - area.x0, area.y1 - area.y0);
        const ClipToArea clip(*data, area);
        clear_and_draw(data);
    }
    glDisable(GL_SCISSOR_TEST);
}

int note_exposure(void* exposed, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT) {
        switch (event->window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            *static_cast<bool*>(exposed) = true;
            break;
        default:
            break;
        }
    }
    return 1;
}

} // namespace

ImGuiSession::ImGuiSession() : kept_frame_(std::make_unique<KeptFrame>()) {}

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
    if (auto cache = GlFrameCache::create()) {
        session.kept_frame_->cache.emplace(std::move(*cache));
    }
    ImGui::GetIO().UserData = session.kept_frame_.get();
    SDL_AddEventWatch(note_exposure, &session.kept_frame_->exposed);
    return session;
}

ImGuiSession::ImGuiSession(ImGuiSession&& other) noexcept
    : context_(std::exchange(other.context_, false)),
      sdl_backend_(std::exchange(other.sdl_backend_, false)),
      gl_backend_(std::exchange(other.gl_backend_, false)),
      kept_frame_(std::move(other.kept_frame_)) {}

ImGuiSession::~ImGuiSession() {
    // The kept frame's framebuffer goes while the context is still there.
    if (kept_frame_) {
        SDL_DelEventWatch(note_exposure, &kept_frame_->exposed);
        kept_frame_.reset();
    }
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
        static_cast<KeptFrame*>(ImGui::GetIO().UserData)->triangles.reset();
    }
    ImGui_ImplSDL2_NewFrame();
    // The backend asks for the pointer only while the window has the keyboard focus, and on X11
    // its answer stays where the last click was: the window's motion events are always current.
    if (pointer) {
        ImGui::GetIO().MousePos = *pointer;
    }
    ImGui::NewFrame();
}

void ImGuiSession::present(SDL_Window* window) {
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    auto& kept = *static_cast<KeptFrame*>(ImGui::GetIO().UserData);
    const std::optional<GlFrameCache::Kept> cached =
        kept.cache ? kept.cache->bind(width, height) : std::nullopt;
    glViewport(0, 0, width, height);
    if (!cached) {
        kept.triangles.reset();
        clear_and_draw(data);
        SDL_GL_SwapWindow(window);
        return;
    }
    std::optional<std::vector<DrawnTriangle>> triangles = drawn_triangles(*data);
    const bool comparable = *cached == GlFrameCache::Kept::frame && triangles && kept.triangles &&
                            kept.texture_changes == gl_texture_changes();
    if (comparable) {
        const std::vector<PixelRect> areas =
            damaged_rects(*kept.triangles, *triangles, {0, 0, width, height});
        if (areas.empty() && !kept.exposed) {
            kept.cache->unbind();
            return;
        }
        draw_areas(data, areas, height);
    } else {
        clear_and_draw(data);
    }
    kept.triangles = std::move(triangles);
    kept.texture_changes = gl_texture_changes();
    kept.exposed = false;
    kept.cache->present();
    SDL_GL_SwapWindow(window);
}

bool ImGuiSession::measured_new_windows() {
    const ImVector<ImGuiWindow*>& windows = ImGui::GetCurrentContext()->Windows;
    return std::any_of(windows.begin(), windows.end(), [](const ImGuiWindow* window) {
        return window->Active && window->Appearing && window->Hidden;
    });
}

} // namespace tovrin::runner
