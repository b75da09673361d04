// The editor's glyph cache on a screen of CJK text: 60 x 40 distinct ideographs drawn through
// the built-in font (which lacks them) into the system's CJK fallback, cold (every glyph
// rasterized and packed) and warm (every glyph found), at 15 and 30 pixels.

#include "fonts/built_in_font.h"
#include "fonts/font_chain.h"
#include "fonts/freetype_library.h"
#include "fonts/glyph_cache.h"
#include "platform/font_for_char.h"

#include <benchmark/benchmark.h>
#include <optional>

namespace {

using namespace tovrin::fonts;

constexpr int screen_characters = 60 * 40;
constexpr char32_t first_ideograph = 0x4E00;

// The built-in font and the fallback the system picks for CJK, opened once.
struct Fonts {
    FreeTypeLibrary library = FreeTypeLibrary::create().value();
    std::optional<FontFace> built_in;
    std::optional<FontFace> cjk;

    Fonts() {
        built_in.emplace(FontFace::open_static(library.get(), built_in_font_data()).value());
        if (auto match = tovrin::platform::find_font_for_char(first_ideograph)) {
            if (auto face = FontFace::open_file(library.get(), match->file, match->face_index)) {
                cjk.emplace(std::move(*face));
            }
        }
    }
    FontChain chain() { return FontChain(&*built_in, {&*cjk}); }
};

Fonts& fonts() {
    static Fonts opened;
    return opened;
}

std::size_t draw_screen(GlyphCache& cache, const FontChain& chain, PixelSize size) {
    std::size_t covered = 0;
    for (int i = 0; i < screen_characters; ++i) {
        const GlyphPlacement placement =
            cache.glyph(chain, static_cast<char32_t>(first_ideograph + i), size);
        covered += static_cast<std::size_t>(placement.rect.width * placement.rect.height);
    }
    return covered;
}

bool have_cjk(benchmark::State& state) {
    if (!fonts().cjk) {
        state.SkipWithError("no CJK font found by the font matcher (install fonts-noto-cjk)");
        return false;
    }
    return true;
}

// A fresh cache each time: rasterizing, packing and the pages' first upload data.
void BM_ColdScreenOfCjk(benchmark::State& state) {
    if (!have_cjk(state)) {
        return;
    }
    const FontChain chain = fonts().chain();
    const PixelSize size = PixelSize::from_pixels(static_cast<float>(state.range(0)));
    std::size_t pages = 0;
    for (auto _ : state) {
        GlyphCache cache;
        benchmark::DoNotOptimize(draw_screen(cache, chain, size));
        auto updates = cache.take_page_updates();
        pages = updates.size();
        benchmark::DoNotOptimize(updates.data());
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.SetItemsProcessed(state.iterations() * screen_characters);
}
BENCHMARK(BM_ColdScreenOfCjk)->Arg(15)->Arg(30)->Unit(benchmark::kMillisecond);

// Every glyph already in the cache: what a frame that redraws the screen pays.
void BM_WarmScreenOfCjk(benchmark::State& state) {
    if (!have_cjk(state)) {
        return;
    }
    const FontChain chain = fonts().chain();
    const PixelSize size = PixelSize::from_pixels(static_cast<float>(state.range(0)));
    GlyphCache cache;
    draw_screen(cache, chain, size);
    for (auto _ : state) {
        benchmark::DoNotOptimize(draw_screen(cache, chain, size));
    }
    state.SetItemsProcessed(state.iterations() * screen_characters);
}
BENCHMARK(BM_WarmScreenOfCjk)->Arg(15)->Arg(30)->Unit(benchmark::kMicrosecond);

// Reading and opening the fallback file, paid once per run when the first CJK character
// appears.
void BM_OpenCjkFallback(benchmark::State& state) {
    auto match = tovrin::platform::find_font_for_char(first_ideograph);
    if (!match) {
        state.SkipWithError("no CJK font found by the font matcher (install fonts-noto-cjk)");
        return;
    }
    for (auto _ : state) {
        auto face = FontFace::open_file(fonts().library.get(), match->file, match->face_index);
        benchmark::DoNotOptimize(face.has_value());
    }
}
BENCHMARK(BM_OpenCjkFallback)->Unit(benchmark::kMillisecond);

// One question to the font matcher, asked once per distinct missing character: one that a
// font has, and one that none has (the matcher's whole list is ranked either way).
void BM_MatchCharacter(benchmark::State& state) {
    const auto c = static_cast<char32_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(tovrin::platform::find_font_for_char(c));
    }
}
BENCHMARK(BM_MatchCharacter)->Arg(0x4E00)->Arg(0x10FFFD)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
