/*
 * Serves glyph placements from a table per size, rasterizing a character on its first lookup and
 * packing it into that size's newest page. Dropped pages move to a retired list, are still offered
 * for upload, and are released by end_frame. A tick raised by each lookup ranks the sizes by last
 * use and shows which were used since the last end_frame.
 */
#include "fonts/glyph_cache.h"

#include <algorithm>

namespace tovrin::fonts {
namespace {

// The padding on both sides leaves 1024 - 2 = 1022 pixels each way.
bool fits_a_page(const GlyphImage& image) {
    constexpr int room = GlyphPage::side - 2 * GlyphPage::padding;
    return image.width <= room && image.height <= room;
}

} // namespace

GlyphPlacement GlyphCache::glyph(const FontChain& chain, char32_t c, PixelSize size) {
    SizeGlyphs& sized = sizes_[size];
    sized.last_use = ++use_tick_;
    if (auto found = sized.glyphs.find(c); found != sized.glyphs.end()) {
        return found->second.placement;
    }
    auto image = chain.first_loaded(
        c, [size](FontFace& face, unsigned index) { return render_glyph(face, index, size); });
    Spot spot;
    // A blank or oversized image keeps page 0, so nothing is drawn, but its advance is still
    // cached.
    if (image.value.width > 0 && image.value.height > 0 && fits_a_page(image.value)) {
        spot = place(sized, image.value);
    }
    const GlyphPlacement placement{spot.page, spot.rect, image.value.left, image.value.top,
                                   image.value.advance};
    // Stored only after place(), which may start the size over and clear this very table.
    sized.glyphs.emplace(c, Entry{placement, image.missing});
    return placement;
}

// Only the newest page of a size is filled: the glyphs of one size are much alike, so the
// older ones have no room worth looking for.
GlyphCache::Spot GlyphCache::place(SizeGlyphs& sized, const GlyphImage& image) {
    if (!sized.pages.empty()) {
        if (auto rect = sized.pages.back().add(image.width, image.height, image.coverage)) {
            return {sized.pages.back().id(), *rect};
        }
    }
    if (sized.pages.size() == max_pages_per_size) {
        retire_pages(sized);
    }
    // Ids start at 1, which leaves 0 to mean no page. The add below is dereferenced unchecked,
    // relying on glyph() having tested fits_a_page.
    GlyphPage& page = sized.pages.emplace_back(next_page_++);
    return {page.id(), *page.add(image.width, image.height, image.coverage)};
}

// The glyphs go together with the pages, since their placements name those pages.
void GlyphCache::retire_pages(SizeGlyphs& sized) {
    std::ranges::move(sized.pages, std::back_inserter(retired_));
    sized.pages.clear();
    sized.glyphs.clear();
}

std::vector<PageUpdate> GlyphCache::take_page_updates() {
    std::vector<PageUpdate> updates;
    auto take = [&updates](GlyphPage& page) {
        if (auto rect = page.dirty()) {
            updates.push_back({page.id(), *rect, page.dirty_pixels()});
            page.mark_uploaded();
        }
    };
    for (auto& [size, sized] : sizes_) {
        std::ranges::for_each(sized.pages, take);
    }
    std::ranges::for_each(retired_, take);
    return updates;
}

std::vector<PageId> GlyphCache::end_frame() {
    std::vector<std::pair<std::uint64_t, PixelSize>> by_recent_use;
    for (const auto& [size, sized] : sizes_) {
        by_recent_use.emplace_back(sized.last_use, size);
    }
    std::ranges::sort(by_recent_use, std::greater{});
    for (std::size_t rank = 0; rank < by_recent_use.size(); ++rank) {
        const auto [last_use, size] = by_recent_use[rank];
        // With frame_start_tick_ at 50 and sizes last used at 60, 58, 55 and 40, only the last
        // goes: 55 is ranked third but was used in this frame.
        if (rank >= sizes_kept && last_use <= frame_start_tick_) {
            auto unused = sizes_.find(size);
            retire_pages(unused->second);
            sizes_.erase(unused);
        }
    }
    // Moved on only after the loop, which needs the old value to tell this frame's sizes.
    frame_start_tick_ = use_tick_;

    std::vector<PageId> removed;
    std::ranges::transform(retired_, std::back_inserter(removed), &GlyphPage::id);
    retired_.clear();
    return removed;
}

// Page numbering runs on, so new pages cannot be mistaken for retired ones whose textures still
// exist.
void GlyphCache::clear() {
    for (auto& [size, sized] : sizes_) {
        retire_pages(sized);
    }
    sizes_.clear();
}

// Only the table entries go; the boxes keep their room in the pages, and the next lookup goes
// through the chain again.
void GlyphCache::forget_missing() {
    for (auto& [size, sized] : sizes_) {
        std::erase_if(sized.glyphs, [](const auto& entry) { return entry.second.missing; });
    }
}

std::size_t GlyphCache::page_count(PixelSize size) const {
    auto found = sizes_.find(size);
    return found == sizes_.end() ? 0 : found->second.pages.size();
}

} // namespace tovrin::fonts
