// The CPU time of whole frames of the App (every frame step, ImGui included, without a GPU),
// with the recording window of the App tests: a 1 KiB document against a 1 GiB one of about
// 15 million lines, word wrap on and off, spell checking (the system's checker; its cache
// filled for the rows on screen) on and off, with the view at the top, the middle and the end;
// a keystroke into the 1 GiB document, from the key's event to the finished frame; and a jump
// to a place of the 1 GiB document not shown before, its first frame and the frame the spell
// checker's answer comes in. Two texts: random letters (nearly every word misspelled) and
// English words with a misspelling in about one word of 40.

#include "app/app.h"
#include "app/app_environment.h"
#include "app/fake_window.h" // from tests/
#include "launch/command_line.h"
#include "persist/settings_state.h"
#include "platform/spell_checker.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace tovrin;
using app::testing::FakeWindow;
using app::testing::ImGuiHeadless;

constexpr std::uint64_t kib = 1024;
constexpr std::uint64_t gib = 1024 * 1024 * 1024;

// Lines of 15 to 35 letters and spaces: short enough that 1 KiB fills the window too, so both
// documents put the same rows on screen and only the document's size differs.
std::string make_text(std::uint64_t size) {
    std::string text;
    text.reserve(size);
    std::minstd_rand random(7);
    while (text.size() < size) {
        const unsigned length = 15 + random() % 21;
        for (unsigned i = 0; i < length; ++i) {
            const unsigned pick = random() % 64;
            text += pick < 10 ? ' ' : static_cast<char>('a' + pick % 26);
        }
        text += '\n';
    }
    text.resize(size);
    return text;
}

// Lines of 15 to 35 characters of common English words, one word in about 40 misspelt by two
// of its letters swapped.
std::string make_words(std::uint64_t size) {
    static constexpr std::array<std::string_view, 64> words = {
        "the",   "of",    "and",  "to",   "in",   "is",    "you",  "that", "it",    "he",
        "was",   "for",   "on",   "are",  "as",   "with",  "his",  "they", "at",    "be",
        "this",  "have",  "from", "or",   "one",  "had",   "by",   "word", "but",   "not",
        "what",  "all",   "were", "we",   "when", "your",  "can",  "said", "there", "use",
        "each",  "which", "she",  "do",   "how",  "their", "if",   "will", "up",    "other",
        "about", "out",   "many", "then", "them", "these", "some", "her",  "would", "make",
        "like",  "him",   "into", "time"};
    std::string text;
    text.reserve(size + 64);
    std::minstd_rand random(7);
    while (text.size() < size) {
        const std::size_t length = 15 + random() % 21;
        const std::size_t line_start = text.size();
        while (text.size() - line_start < length) {
            if (text.size() > line_start) {
                text += ' ';
            }
            std::string word(words[random() % words.size()]);
            if (word.size() > 2 && random() % 40 == 0) {
                std::swap(word[0], word[1]);
            }
            text += word;
        }
        text += '\n';
    }
    text.resize(size);
    return text;
}

enum Text { Letters, Words };

// One App for the whole run per document size and text, so each 1 GiB text is built once.
struct Bench {
    FakeWindow window;
    std::filesystem::path data = std::filesystem::temp_directory_path() / "tovrin-app-frame-bench";
    std::unique_ptr<app::App> app;

    Bench(std::uint64_t size, Text kind) {
        std::filesystem::create_directories(data);
        app = std::make_unique<app::App>(
            app::AppEnvironment{.window = &window,
                                .data_folder = data,
                                .default_font = "Hack (built in)",
                                .open_spell_checker = platform::open_system_spell_checker},
            launch::LaunchOptions{});
        app->add_tab(doc::Document(0, kind == Letters ? make_text(size) : make_words(size)));
        frame();
    }
    ~Bench() {
        app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }
    doc::Document& document() { return app->tabs().current_tab().document; }
    void frame(input::InputFrame input = {}) {
        app->update(input);
        window.end_frame();
    }
};

Bench& bench_of(std::uint64_t size, Text kind = Letters) {
    static ImGuiHeadless imgui; // one context for all the Apps, made before them
    static std::array<std::unique_ptr<Bench>, 4> benches;
    auto& slot = benches[(size == kib ? 0 : 2) + (kind == Letters ? 0 : 1)];
    if (!slot) {
        slot = std::make_unique<Bench>(size, kind);
    }
    return *slot;
}

enum Place { Top, Middle, End };

// Frames until the spell checker has answered for what is on screen.
void settle_spelling(Bench& bench) {
    for (int i = 0; i < 5000 && bench.app->spelling().checking(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        bench.frame();
    }
}

void show_caret_at(Bench& bench, text::CharIndex at) {
    doc::Document& document = bench.document();
    document.anchor = document.head = at;
    bench.app->tabs().current_tab().view.reveal_caret();
}

void place_view(Bench& bench, Place place, bool wrap, bool spell) {
    bench.app->settings().live.word_wrap = wrap;
    bench.app->settings().live.spell_check = spell;
    const text::CharIndex end = bench.document().text().char_count();
    show_caret_at(bench, place == Top      ? text::CharIndex()
                         : place == Middle ? text::CharIndex(end.value / 2)
                                           : end);
    bench.frame();
    bench.frame();
    settle_spelling(bench);
}

bool spelling_missing(benchmark::State& state, Bench& bench, bool spell) {
    if (spell && !bench.app->spelling().available()) {
        state.SkipWithError("no spell checker or dictionary on this system");
        return true;
    }
    return false;
}

double micros_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

// The median and the 99th percentile of times taken one by one.
void report_times(benchmark::State& state, std::vector<double> times, const std::string& name) {
    std::ranges::sort(times);
    const auto at = [&](double share) {
        return times[std::min(times.size() - 1, static_cast<std::size_t>(share * times.size()))];
    };
    state.counters[name + "_p50_us"] = at(0.5);
    state.counters[name + "_p99_us"] = at(0.99);
}

void frame_cost(benchmark::State& state) {
    Bench& bench =
        bench_of(static_cast<std::uint64_t>(state.range(0)), static_cast<Text>(state.range(4)));
    const bool spell = state.range(3) != 0;
    place_view(bench, static_cast<Place>(state.range(1)), state.range(2) != 0, spell);
    if (spelling_missing(state, bench, spell)) {
        return;
    }
    for (auto _ : state) {
        bench.frame();
    }
}

// Each keystroke is timed alone, so the median and the 99th percentile come out too. With
// spell checking on, a worker checks the typed word while the keys go on; the frames its
// answers come in are among those timed.
void keystroke(benchmark::State& state) {
    Bench& bench = bench_of(gib, static_cast<Text>(state.range(0)));
    const bool spell = state.range(3) != 0;
    place_view(bench, static_cast<Place>(state.range(1)), state.range(2) != 0, spell);
    if (spelling_missing(state, bench, spell)) {
        return;
    }
    const text::CharIndex typed_from = bench.document().head;
    std::vector<double> times;
    for (auto _ : state) {
        input::InputFrame input;
        input.events.push_back({input::TextInput{"x"}});
        const auto start = std::chrono::steady_clock::now();
        bench.frame(std::move(input));
        times.push_back(micros_since(start));
    }
    report_times(state, std::move(times), "key");
    // The next case types into the same text.
    doc::Document& document = bench.document();
    document.replace(typed_from, document.head, "", doc::EditKind::Other);
}

// A jump to a place not shown before (the caret put there and brought into view), timed
// apart from the wait for the spell checker: the first frame there, which sends its words to
// the checker, and the cold frame its answer comes in, which reads the rows again and draws
// the marks. Wall time of the window's thread alone; with checking off the second frame is
// just the next one.
void jump(benchmark::State& state) {
    Bench& bench = bench_of(gib, static_cast<Text>(state.range(0)));
    const bool spell = state.range(2) != 0;
    place_view(bench, Top, state.range(1) != 0, spell);
    if (spelling_missing(state, bench, spell)) {
        return;
    }
    const std::int64_t size = bench.document().text().char_count().value;
    std::minstd_rand random(11);
    std::vector<double> first;
    std::vector<double> answered;
    for (auto _ : state) {
        show_caret_at(bench, text::CharIndex(static_cast<std::int64_t>(random() % size)));
        auto start = std::chrono::steady_clock::now();
        bench.frame();
        first.push_back(micros_since(start));
        for (int i = 0; i < 5000 && bench.app->spelling().checking(); ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        start = std::chrono::steady_clock::now();
        bench.frame();
        answered.push_back(micros_since(start));
        state.SetIterationTime((first.back() + answered.back()) / 1e6);
    }
    report_times(state, std::move(first), "first");
    report_times(state, std::move(answered), "answer");
}

BENCHMARK(frame_cost)
    ->ArgNames({"size", "place", "wrap", "spell", "text"})
    ->ArgsProduct({{kib, gib}, {Top, Middle, End}, {0, 1}, {0, 1}, {Letters}})
    ->ArgsProduct({{gib}, {Top, Middle, End}, {0, 1}, {0, 1}, {Words}})
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();
BENCHMARK(keystroke)
    ->ArgNames({"text", "place", "wrap", "spell"})
    ->ArgsProduct({{Letters, Words}, {Top, Middle, End}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();
BENCHMARK(jump)
    ->ArgNames({"text", "wrap", "spell"})
    ->ArgsProduct({{Letters, Words}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(60);

} // namespace

BENCHMARK_MAIN();
