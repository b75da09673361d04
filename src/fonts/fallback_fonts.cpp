/*
 * Finds faces for characters the primary font lacks, trying a fixed list of system files before a
 * matcher asked per character. Both routes go through load, which keeps each result by file and
 * face index, and append, which puts usable faces into the search order. The map owns the faces
 * and the ordered list only borrows them, so an entry must stay in the map while the list points
 * to it.
 */
#include "fonts/fallback_fonts.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tovrin::fonts {
namespace {

constexpr std::array<std::string_view, 1> symbol_files = {"seguisym.ttf"};
constexpr std::array<std::string_view, 1> historic_files = {"seguihis.ttf"};
constexpr std::array<std::string_view, 3> japanese_files = {"YuGothR.ttc", "meiryo.ttc",
                                                            "msgothic.ttc"};
constexpr std::array<std::string_view, 2> chinese_files = {"msyh.ttc", "simsun.ttc"};
constexpr std::array<std::string_view, 1> korean_files = {"malgun.ttf"};
constexpr std::array<std::string_view, 2> thai_files = {"leelawui.ttf", "tahoma.ttf"};
constexpr std::array<std::string_view, 2> indic_files = {"Nirmala.ttc", "Nirmala.ttf"};
constexpr std::array<std::string_view, 1> hebrew_files = {"arial.ttf"};

// In the order they are asked; for each, the first file found wins.
constexpr std::array<std::span<const std::string_view>, 8> system_fallbacks = {
    symbol_files, historic_files, japanese_files, chinese_files,
    korean_files, thai_files,     indic_files,    hebrew_files,
};

} // namespace

FallbackFonts::FallbackFonts(FT_Library library, FontSources sources)
    : library_(library), sources_(std::move(sources)) {}

bool FallbackFonts::covers(const FontFace& primary, char32_t c) const {
    return primary.has_glyph(c) ||
           std::ranges::any_of(in_order_, [c](const FontFace* face) { return face->has_glyph(c); });
}

bool FallbackFonts::add_for(std::span<const char32_t> missing, const FontFace& primary) {
    bool added = false;
    for (const char32_t c : missing) {
        // Checked anew for each character, since a face added for an earlier one may cover this
        // one too.
        if (covers(primary, c)) {
            continue;
        }
        added |= add_system_files();
        if (!covers(primary, c)) {
            added |= add_match(c);
        }
    }
    return added;
}

std::optional<platform::FontFileFace> FallbackFonts::outline_face_for(char32_t c) {
    // Bitmap-only faces are passed over here even when they have the glyph, so the matcher may
    // still be asked for a character that covers() accepts.
    const auto drawn = [c](const FontFace* face) {
        return FT_IS_SCALABLE(face->get()) && face->has_glyph(c);
    };
    add_system_files();
    if (std::ranges::none_of(in_order_, drawn)) {
        add_match(c);
    }
    const auto found = std::ranges::find_if(in_order_, drawn);
    if (found == in_order_.end()) {
        return std::nullopt;
    }
    // The ordered list holds only pointers taken from the map, so this reverse lookup finds an
    // entry.
    const auto entry = std::ranges::find_if(
        loaded_, [face = *found](const auto& loaded) { return loaded.second.get() == face; });
    return platform::FontFileFace{entry->first.first, entry->first.second};
}

bool FallbackFonts::add_system_files() {
    // The flag is set before loading, so a run that finds no files is not repeated either.
    if (std::exchange(system_files_tried_, true)) {
        return false;
    }
    bool added = false;
    for (const auto file_names : system_fallbacks) {
        if (auto file = find_font_file(file_names, sources_.folders)) {
            added |= append(load(*file, 0));
        }
    }
    return added;
}

bool FallbackFonts::add_match(char32_t c) {
    // The insertion records the character before the matcher is asked, so a failed lookup is not
    // retried.
    if (!sources_.find_for_char || !asked_.insert(c).second) {
        return false;
    }
    auto match = sources_.find_for_char(c);
    if (!match) {
        return false;
    }
    FontFace* face = load(match->file, match->face_index);
    // The match is verified: a face without the glyph stays loaded but does not join the search
    // order.
    return face != nullptr && face->has_glyph(c) && append(face);
}

FontFace* FallbackFonts::load(const std::filesystem::path& file, int face_index) {
    // A new entry starts out null and stays so if opening fails, which keeps the file from being
    // read again.
    auto [entry, inserted] = loaded_.try_emplace({file, face_index});
    if (inserted) {
        if (auto face = FontFace::open_file(library_, file, face_index)) {
            // Each face has its own allocation, so its address holds as the map grows.
            entry->second = std::make_unique<FontFace>(std::move(*face));
            entry->second->hint_lightly();
        }
    }
    return entry->second.get();
}

bool FallbackFonts::append(FontFace* face) {
    // The matcher may name a face already in the list; adding it twice would report a change where
    // there was none.
    if (face == nullptr || std::ranges::find(in_order_, face) != in_order_.end()) {
        return false;
    }
    in_order_.push_back(face);
    return true;
}

} // namespace tovrin::fonts
