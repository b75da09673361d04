#include "app/ui_font.h"

#include "platform/platform.h"
#include "text/utf8.h"

#include <array>
#include <imgui.h>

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

// A file in the given folders wins; the matcher is asked for the families, in their order, only
// when none is there.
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

// ImGui's characters are 16-bit here.
bool in_atlas_range(char32_t c) {
    return c <= 0xFFFF;
}

} // namespace

void UiFont::install(const fonts::FontSources& sources) {
    const auto file = ui_font_file(sources);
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
    const ImFont* font =
        ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
    while (!text.empty()) {
        const utf8::Decoded decoded = utf8::decode(text);
        text.remove_prefix(decoded.length);
        const char32_t c = decoded.scalar;
        if (c < 0x20 || !in_atlas_range(c) || added_.contains(c) || wanted_.contains(c)) {
            continue;
        }
        if (font && font->FindGlyphNoFallback(static_cast<ImWchar>(c))) {
            continue;
        }
        wanted_.insert(c);
    }
}

void UiFont::extend_if_needed() {
    if (wanted_.empty()) {
        return;
    }
    added_.merge(wanted_);
    wanted_.clear();
    build();
}

void UiFont::build() {
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(base_ranges.data());
    for (const char32_t c : added_) {
        builder.AddChar(static_cast<ImWchar>(c));
    }
    ImVector<ImWchar> ranges;
    builder.BuildRanges(&ranges);
    ranges_.assign(ranges.begin(), ranges.end());

    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();
    ImFontConfig config;
    // The atlas reads the data while it builds, which happens later; the data stays ours.
    config.FontDataOwnedByAtlas = false;
    atlas.AddFontFromMemoryTTF(data_.data(), static_cast<int>(data_.size()), ui_font_pixels,
                               &config, ranges_.data());
}

} // namespace tovrin::app
