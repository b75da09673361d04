/*
 * Fills ImGui's font atlas with the interface font and widens it as texts need more characters.
 * After install, need() collects characters without a glyph while a frame is made, and
 * extend_if_needed() takes them before the next one. A character is first tried in the interface
 * font; if it comes back still missing, a fallback font is looked for. Each change rebuilds the
 * atlas from the font data held here.
 */
#include "app/look/ui_font.h"

#include "platform/platform.h"
#include "text/utf8.h"

#include <algorithm>
#include <array>
#include <imgui.h>
#include <utility>

namespace tovrin::app {
namespace {

constexpr float ui_font_pixels = 15.0f;
constexpr std::array<std::string_view, 1> windows_ui_files = {"segoeui.ttf"};
constexpr std::array<std::string_view, 2> ui_families = {"DejaVu Sans", "Noto Sans"};

// Latin with its supplements and extensions, Greek, Cyrillic, general punctuation and the
// replacement character: cheap to rasterise, and what most file names and texts hold.
constexpr std::array<ImWchar, 13> base_ranges = {0x0020, 0x024F, 0x0370, 0x03FF, 0x0400,
                                                 0x052F, 0x2000, 0x206F, 0x20AC, 0x20AC,
                                                 0xFFFD, 0xFFFD, 0};

std::optional<std::filesystem::path> ui_font_file(const fonts::FontSources& sources) {
    if (auto file = fonts::find_font_file(windows_ui_files, sources.folders)) {
        return file;
    }
    if (!sources.find_family) {
        return std::nullopt;
    }
    for (std::string_view family : ui_families) {
        if (auto file = sources.find_family(family)) {
            return file;
        }
    }
    return std::nullopt;
}

static_assert(sizeof(ImWchar) == 4, "the atlas takes characters above U+FFFF: ImGui is built "
                                    "with IMGUI_USE_WCHAR32");

} // namespace

void UiFont::install(fonts::FontSources sources) {
    sources_ = std::move(sources);
    const auto file = ui_font_file(sources_);
    // Leaving early keeps data_ empty and the atlas untouched; need() then notes nothing, so no
    // rebuild follows.
    if (!file) {
        return;
    }
    auto data = platform::read_file(*file);
    if (!data || data->empty()) {
        return;
    }
    data_ = std::move(*data);
    build();
}

void UiFont::need(std::string_view text) {
    if (data_.empty()) {
        return;
    }
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    const ImFont* font = atlas.Fonts.empty() ? nullptr : atlas.Fonts[0];
    while (!text.empty()) {
        const text::utf8::Decoded decoded = text::utf8::decode(text);
        // The loop ends only if decode reports a length of at least one, for malformed bytes too.
        text.remove_prefix(decoded.length);
        const char32_t c = decoded.scalar;
        // Characters in matched_ have had both tries. Skipping them stops a character that no font
        // has from asking for a repaint on every frame.
        if (c < 0x20 || matched_.contains(c) || wanted_.contains(c)) {
            continue;
        }
        // The plain FindGlyph would answer with the fallback glyph and hide that the character is
        // missing.
        if (!font || !font->FindGlyphNoFallback(static_cast<ImWchar>(c))) {
            wanted_.insert(c);
        }
    }
}

void UiFont::extend_if_needed() {
    bool changed = false;
    // Emptying wanted_ first lets a character be noted again. One seen in frame 1 goes into
    // added_; if frame 2 still lacks it, it comes back here and goes on to matched_.
    for (const char32_t c : std::exchange(wanted_, {})) {
        // Still missing after the interface font was asked: another font may have it.
        if (added_.insert(c).second) {
            changed = true;
        } else if (matched_.insert(c).second) {
            // The call stands left of || so that it runs even when changed is already true.
            changed = add_fallback_for(c) || changed;
        }
    }
    if (changed) {
        build();
    }
}

bool UiFont::add_fallback_for(char32_t c) {
    if (!fallback_fonts_) {
        auto library = fonts::FreeTypeLibrary::create();
        if (!library) {
            return false;
        }
        freetype_ = std::move(*library);
        fallback_fonts_.emplace(freetype_->get(), sources_);
    }
    const auto face = fallback_fonts_->outline_face_for(c);
    if (!face) {
        return false;
    }
    // Characters found in the same face share one entry, so its file is read once.
    auto same_face = std::ranges::find(fallbacks_, *face, &Fallback::face);
    if (same_face == fallbacks_.end()) {
        auto data = platform::read_file(face->file);
        if (!data || data->empty()) {
            return false;
        }
        // Growing the vector may move entries the atlas points into. Returning true makes
        // extend_if_needed() call build(), which hands over fresh pointers.
        same_face = fallbacks_.insert(fallbacks_.end(), Fallback{*face, std::move(*data), {}, {}});
    }
    same_face->chars.insert(c);
    return true;
}

namespace {

// The builder drops duplicates, joins neighbours into first-last pairs and ends the list with 0:
// U+4E00 and U+4E01 give 4E00, 4E01, 0.
std::vector<ImWchar> built_ranges(const ImWchar* base, const std::set<char32_t>& chars) {
    ImFontGlyphRangesBuilder builder;
    if (base) {
        builder.AddRanges(base);
    }
    for (const char32_t c : chars) {
        builder.AddChar(static_cast<ImWchar>(c));
    }
    ImVector<ImWchar> ranges;
    builder.BuildRanges(&ranges);
    return {ranges.begin(), ranges.end()};
}

} // namespace

void UiFont::build() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // ImGui forbids changing the atlas between NewFrame and the end of the frame, so build() must
    // run outside it.
    atlas.Clear();
    // The atlas reads the data while it builds, which happens later; the data stays ours.
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;
    // The atlas stores only a pointer to the ranges, so they live in members and not in locals.
    ranges_ = built_ranges(base_ranges.data(), added_);
    atlas.AddFontFromMemoryTTF(data_.data(), static_cast<int>(data_.size()), ui_font_pixels,
                               &config, ranges_.data());
    for (Fallback& fallback : fallbacks_) {
        fallback.ranges = built_ranges(nullptr, fallback.chars);
        ImFontConfig merged;
        merged.FontDataOwnedByAtlas = false;
        // Merging adds glyphs to the font added before, so the interface font must come first and
        // Fonts[0] covers them all.
        merged.MergeMode = true;
        // A collection file holds several faces; the index picks the one that was matched.
        merged.FontNo = fallback.face.face_index;
        atlas.AddFontFromMemoryTTF(fallback.data.data(), static_cast<int>(fallback.data.size()),
                                   ui_font_pixels, &merged, fallback.ranges.data());
    }
}

} // namespace tovrin::app
