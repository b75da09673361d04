// The status bar's counts of a document of 8,000,000 characters (prose: words of 1 to 12
// letters, a line break every 60 to 100 characters, a few accented letters): counting the
// whole text, and what one keystroke costs the count cache, typing in the middle and at the
// end; beside them, copying the text out of the rope as the reference a plain count could
// not beat.

#include "doc/text_counts.h"

#include <benchmark/benchmark.h>
#include <random>
#include <string>

namespace {

using namespace tovrin;

constexpr std::size_t document_chars = 8'000'000;

std::string prose() {
    std::minstd_rand random(7);
    std::string text;
    text.reserve(document_chars + 16);
    std::size_t chars = 0;
    std::size_t line = 0;
    while (chars < document_chars) {
        const std::size_t word = 1 + random() % 12;
        for (std::size_t i = 0; i < word; ++i) {
            if (random() % 50 == 0) {
                text += "\u00e9";
            } else {
                text += static_cast<char>('a' + random() % 26);
            }
        }
        chars += word + 1;
        line += word + 1;
        if (line > 60 + random() % 40) {
            text += '\n';
            line = 0;
        } else {
            text += ' ';
        }
    }
    return text;
}

const doc::Document& document() {
    static const doc::Document doc(0, prose());
    return doc;
}

void BM_CountWholeText(benchmark::State& state) {
    const text::TextBuffer& text = document().text();
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc::count_text(text));
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(text.char_count().value));
}
BENCHMARK(BM_CountWholeText)->Unit(benchmark::kMillisecond);

void BM_CopyWholeText(benchmark::State& state) {
    const text::TextBuffer& text = document().text();
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.to_string());
    }
}
BENCHMARK(BM_CopyWholeText)->Unit(benchmark::kMillisecond);

// One typed character and the counts the next frame asks for; state.range(0) is where, in
// thousandths of the text.
void BM_KeystrokeThenCounts(benchmark::State& state) {
    doc::Document doc(0, prose());
    doc::TextCountCache cache;
    benchmark::DoNotOptimize(cache.counts(doc));
    const text::CharIndex at(doc.text().char_count().value *
                             static_cast<std::uint64_t>(state.range(0)) / 1000);
    bool space = false;
    for (auto _ : state) {
        state.PauseTiming();
        doc.replace(at, at, space ? " " : "x", doc::EditKind::Typing);
        space = !space;
        state.ResumeTiming();
        benchmark::DoNotOptimize(cache.counts(doc));
    }
}
BENCHMARK(BM_KeystrokeThenCounts)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
