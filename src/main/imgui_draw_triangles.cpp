/*
 * Lists the triangles ImGui is about to draw, each with a hash key and pixel bounds, and can
 * confine a frame's drawing to one area. Both uses rest on backend_scissor, which computes the
 * pixels a command's clip rectangle lets through. drawn_triangles hashes the texture and scissor
 * once per command and then mixes in the corners. ClipToArea rewrites the clip rectangles in place
 * for as long as it lives, so the draw data must keep its commands until it ends.
 */
#include "main/imgui_draw_triangles.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace tovrin::runner {
namespace {

// The result depends on the order of the calls, so the same corners in another order generally
// give another key.
std::uint64_t mixed(std::uint64_t hash, std::uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    hash ^= hash >> 31;
    hash *= 0xbf58476d1ce4e5b9ULL;
    return hash ^ (hash >> 29);
}

std::uint64_t mixed(std::uint64_t hash, float value) {
    // Hashes the bits and not the number: nothing is rounded, and 0.0 and -0.0 count as different.
    return mixed(hash, std::uint64_t{std::bit_cast<std::uint32_t>(value)});
}

std::uint64_t mixed(std::uint64_t hash, const ImDrawVert& vertex) {
    hash = mixed(hash, vertex.pos.x);
    hash = mixed(hash, vertex.pos.y);
    hash = mixed(hash, vertex.uv.x);
    hash = mixed(hash, vertex.uv.y);
    // The conversion selects the integer overload; a bare 32-bit colour would be ambiguous between
    // the 64-bit and float ones.
    return mixed(hash, std::uint64_t{vertex.col});
}

int framebuffer_height(const ImDrawData& data) {
    return static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
}

// The framebuffer pixels whose centres a triangle with these corners can cover, with a pixel
// to spare for the rasteriser's rounding.
PixelRect corner_bounds(const ImDrawData& data, const ImDrawVert& a, const ImDrawVert& b,
                        const ImDrawVert& c) {
    // Only DisplayPos is taken off and no scale applied, which holds because drawn_triangles
    // refuses scales other than 1.
    const float left = std::min({a.pos.x, b.pos.x, c.pos.x}) - data.DisplayPos.x;
    const float top = std::min({a.pos.y, b.pos.y, c.pos.y}) - data.DisplayPos.y;
    const float right = std::max({a.pos.x, b.pos.x, c.pos.x}) - data.DisplayPos.x;
    const float bottom = std::max({a.pos.y, b.pos.y, c.pos.y}) - data.DisplayPos.y;
    // Far outside the framebuffer, or not a number, a position stands for "anywhere".
    constexpr int far = 1 << 24;
    if (!(std::isfinite(left) && std::isfinite(top) && std::isfinite(right) &&
          std::isfinite(bottom))) {
        return {.x0 = -far, .y0 = -far, .x1 = far, .y1 = far};
    }
    const auto pixel = [&](float rounded) {
        // Clamp before converting, as a float outside int's range has no defined conversion. far
        // is a power of two, so it is exact as a float.
        return static_cast<int>(std::clamp(rounded, float{-far}, float{far}));
    };
    // Corners spanning 10.2 to 19.5 across give x0 = 10 - 1 = 9 and x1 = 20 + 1 = 21.
    return {.x0 = pixel(std::floor(left)) - 1,
            .y0 = pixel(std::floor(top)) - 1,
            .x1 = pixel(std::ceil(right)) + 1,
            .y1 = pixel(std::ceil(bottom)) + 1};
}

} // namespace

PixelRect backend_scissor(const ImDrawCmd& command, const ImDrawData& data,
                          int framebuffer_height) {
    // The same float steps and truncations as the backend's glScissor call.
    const ImVec2 offset = data.DisplayPos;
    const ImVec2 scale = data.FramebufferScale;
    const ImVec2 clip_min((command.ClipRect.x - offset.x) * scale.x,
                          (command.ClipRect.y - offset.y) * scale.y);
    const ImVec2 clip_max((command.ClipRect.z - offset.x) * scale.x,
                          (command.ClipRect.w - offset.y) * scale.y);
    // Clip rectangles without width or height let nothing through and give the empty rectangle.
    if (clip_max.x <= clip_min.x || clip_max.y <= clip_min.y) {
        return {};
    }
    const int x = static_cast<int>(clip_min.x);
    // GL counts rows from the bottom, and position and size are truncated separately. At a height
    // of 600, a clip from 10.5 to 20.25 gives gl_y 579 and height 9, hence y0 = 600 - 579 - 9 = 12
    // and y1 = 21. Rounding the two edges directly would give other rows.
    const int gl_y = static_cast<int>(static_cast<float>(framebuffer_height) - clip_max.y);
    const int width = static_cast<int>(clip_max.x - clip_min.x);
    const int height = static_cast<int>(clip_max.y - clip_min.y);
    return {.x0 = x,
            .y0 = framebuffer_height - gl_y - height,
            .x1 = x + width,
            .y1 = framebuffer_height - gl_y};
}

std::optional<std::vector<DrawnTriangle>> drawn_triangles(const ImDrawData& data) {
    // No list is given at other scales, nor when a command has a callback, whose drawing cannot be
    // known from the vertices. That differs from an empty list, which means nothing is drawn.
    if (data.FramebufferScale.x != 1.0f || data.FramebufferScale.y != 1.0f) {
        return std::nullopt;
    }
    const int height = framebuffer_height(data);
    std::vector<DrawnTriangle> triangles;
    triangles.reserve(static_cast<std::size_t>(data.TotalIdxCount) / 3);
    for (int list_index = 0; list_index < data.CmdListsCount; ++list_index) {
        const ImDrawList& list = *data.CmdLists[list_index];
        for (const ImDrawCmd& command : list.CmdBuffer) {
            if (command.UserCallback != nullptr) {
                return std::nullopt;
            }
            const PixelRect scissor = backend_scissor(command, data, height);
            if (scissor.empty()) {
                continue;
            }
            // Shared by the command's triangles, so the same corners under another texture or
            // scissor get a different key.
            std::uint64_t state =
                mixed(0, std::uint64_t{reinterpret_cast<std::uintptr_t>(command.TextureId)});
            for (const int edge : {scissor.x0, scissor.y0, scissor.x1, scissor.y1}) {
                // Going through 32 bits keeps a negative edge from being sign-extended: -1 is
                // mixed in as 0xffffffff.
                state = mixed(state, static_cast<std::uint64_t>(static_cast<std::uint32_t>(edge)));
            }
            // Indices count from the command's own VtxOffset and not from the start of the list's
            // vertices.
            const ImDrawIdx* indices = list.IdxBuffer.Data + command.IdxOffset;
            const ImDrawVert* vertices = list.VtxBuffer.Data + command.VtxOffset;
            // An incomplete last triple is ignored: with 7 indices the loop runs for 0 and 3 and
            // stops at 6.
            for (unsigned int i = 0; i + 2 < command.ElemCount; i += 3) {
                const ImDrawVert& a = vertices[indices[i]];
                const ImDrawVert& b = vertices[indices[i + 1]];
                const ImDrawVert& c = vertices[indices[i + 2]];
                // Added in drawing order, and kept even if the corners lie outside the scissor.
                triangles.push_back(
                    {.key = mixed(mixed(mixed(state, a), b), c),
                     .bounds = intersection(corner_bounds(data, a, b, c), scissor)});
            }
        }
    }
    return triangles;
}

ClipToArea::ClipToArea(ImDrawData& data, PixelRect area) : data_(data) {
    const int height = framebuffer_height(data);
    const ImVec2 offset = data.DisplayPos;
    for (int list_index = 0; list_index < data.CmdListsCount; ++list_index) {
        for (ImDrawCmd& command : data.CmdLists[list_index]->CmdBuffer) {
            // One entry per command, in the order of this walk, which the destructor repeats.
            saved_.push_back(command.ClipRect);
            // At a scale of 1 whole pixels go through the backend's steps unchanged.
            const PixelRect pixels = intersection(backend_scissor(command, data, height), area);
            // DisplayPos is added back because the backend subtracts it again. The zero rectangle
            // has equal edges, so it stays empty after that subtraction.
            command.ClipRect = pixels.empty() ? ImVec4(0, 0, 0, 0)
                                              : ImVec4(static_cast<float>(pixels.x0) + offset.x,
                                                       static_cast<float>(pixels.y0) + offset.y,
                                                       static_cast<float>(pixels.x1) + offset.x,
                                                       static_cast<float>(pixels.y1) + offset.y);
        }
    }
}

ClipToArea::~ClipToArea() {
    // Entries are matched by position alone, so no command may be added, removed or moved while
    // the object lives.
    std::size_t next = 0;
    for (int list_index = 0; list_index < data_.CmdListsCount; ++list_index) {
        for (ImDrawCmd& command : data_.CmdLists[list_index]->CmdBuffer) {
            command.ClipRect = saved_[next++];
        }
    }
}

} // namespace tovrin::runner
