#pragma once
// ImGui's draw data seen as the triangles the OpenGL 3 backend draws, for damage tracking,
// and the draw data cut down to draw only some pixels again.

#include "main/frame_damage.h"

#include <imgui.h>
#include <optional>
#include <vector>

namespace tovrin::runner {

// The pixels the OpenGL 3 backend lets a command draw: its scissor box, worked out as the
// backend does, in rows from the top of a framebuffer `framebuffer_height` pixels high.
PixelRect backend_scissor(const ImDrawCmd& command, const ImDrawData& data, int framebuffer_height);

// Every triangle the backend draws, in order; nothing when the draw data cannot be tracked:
// a command with a callback, or a framebuffer scale other than 1, where a scissor box cannot
// be set to whole pixels through the backend.
std::optional<std::vector<DrawnTriangle>> drawn_triangles(const ImDrawData& data);

// Cuts every command's clip rectangle down so that the backend draws exactly the pixels of
// `area` it would have drawn anyway, and puts the rectangles back when it goes. For draw data
// `drawn_triangles` accepted.
class ClipToArea {
public:
    ClipToArea(ImDrawData& data, PixelRect area);
    ~ClipToArea();
    ClipToArea(const ClipToArea&) = delete;
    ClipToArea& operator=(const ClipToArea&) = delete;

private:
    ImDrawData& data_;
    std::vector<ImVec4> saved_;
};

} // namespace tovrin::runner
