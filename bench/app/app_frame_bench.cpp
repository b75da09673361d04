// The CPU time of whole frames of the App (every frame step, ImGui included, without a GPU),
// with the recording window of the App tests: a 1 KiB document against a 1 GiB one of about
// 15 million lines, word wrap on and off, spell checking (the system's checker; its cache
// filled for the rows on screen) on and off, with the view at the top, the middle and the end;
// and a keystroke into the 1 GiB document, from the key's event to the finished frame.

#include "app/app.h"
#include "app/app_environment.h"
#include "app/fake_window.h" // from tests/
#include "launch/command_line.h"
#include "persist/settings_state.h"
#include "platform/spell_checker.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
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

// One App for the whole run per document size, so the 1 GiB text is built once.
struct Bench {
    FakeWindow window;
    std::filesystem::path data = std::filesystem::temp_directory_path() / "tovrin-app-frame-bench";
    std::unique_ptr<app::App> app;

    explicit Bench(std::uint64_t size) {
        std::filesystem::create_directories(data);
        app = std::make_unique<app::App>(
            app::AppEnvironment{.window = &window,
                                .data_folder = data,
                                .default_font = "Hack (built in)",
                                .open_spell_checker = platform::open_system_spell_checker},
            launch::LaunchOptions{});
        app->add_tab(doc::Document(0, make_text(size)));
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

Bench& bench_of(std::uint64_t size) {
    static ImGuiHeadless imgui; // one context for both Apps, made before them
    static std::unique_ptr<Bench> small;
    static std::unique_ptr<Bench> big;
    auto& slot = size == kib ? small : big;
    if (!slot) {
        slot = std::make_unique<Bench>(size);
    }
    return *slot;
}

enum Place { Top, Middle, End };

void place_view(Bench& bench, Place place, bool wrap, bool spell = false) {
    bench.app->settings().live.word_wrap = wrap;
    bench.app->settings().live.spell_check = spell;
    doc::Document& document = bench.document();
    const text::CharIndex end = document.text().char_count();
    const text::CharIndex at = place == Top      ? text::CharIndex()
                               : place == Middle ? text::CharIndex(end.value / 2)
                                                 : end;
    document.anchor = document.head = at;
    bench.app->tabs().current_tab().view.reveal_caret();
    bench.frame();
    bench.frame();
    for (int i = 0; i < 5000 && bench.app->spelling().checking(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        bench.frame();
    }
}

void frame_cost(benchmark::State& state) {
    Bench& bench = bench_of(static_cast<std::uint64_t>(state.range(0)));
    const bool spell = state.range(3) != 0;
    place_view(bench, static_cast<Place>(state.range(1)), state.range(2) != 0, spell);
    if (spell && !bench.app->spelling().available()) {
        state.SkipWithError("no spell checker or dictionary on this system");
        return;
    }
    for (auto _ : state) {
        bench.frame();
    }
}

// Each keystroke is timed alone, so the median and the 99th percentile come out too.
void keystroke(benchmark::State& state) {
    Bench& bench = bench_of(gib);
    place_view(bench, static_cast<Place>(state.range(0)), state.range(1) != 0);
    std::vector<double> times;
    for (auto _ : state) {
        input::InputFrame input;
        input.events.push_back({input::TextInput{"x"}});
        const auto start = std::chrono::steady_clock::now();
        bench.frame(std::move(input));
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::ranges::sort(times);
    const auto at = [&](double share) {
        return times[std::min(times.size() - 1, static_cast<std::size_t>(share * times.size()))];
    };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
}

BENCHMARK(frame_cost)
    ->ArgNames({"size", "place", "wrap", "spell"})
    ->ArgsProduct({{kib, gib}, {Top, Middle, End}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();
BENCHMARK(keystroke)
    ->ArgNames({"place", "wrap"})
    ->ArgsProduct({{Top, Middle, End}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
