// The App's frames while typing with the find bar open on a 1 GiB document (find_bench_text.h,
// opened from a file as the program opens it): typing a query into the find field, then typing
// into the document while the bar searches it. Each keystroke is a frame; between keystrokes
// the window paints every 16 ms, and after the burst it goes on until the matches are there.
// Every frame's CPU time on the window's thread and its wall time are taken; the searches run
// on workers and no frame may wait for them. The process's peak resident memory (VmHWM, the
// figure getrusage gives as ru_maxrss, counted anew for each case) is given against the file's
// size, net of what the process held before the file was opened.

#include "app/app.h"
#include "app/app_environment.h"
#include "app/fake_window.h" // from tests/
#include "find/find_state.h"
#include "find_bench_text.h"
#include "launch/command_line.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace tovrin;
using app::testing::FakeWindow;
using app::testing::ImGuiHeadless;
using namespace std::chrono_literals;

constexpr std::uint64_t gib = 1024 * 1024 * 1024;
constexpr std::uint64_t lines = gib / find_bench::line_bytes + 1;
constexpr auto keystroke_gap = 120ms;
constexpr auto paint_interval = 16ms;

double status_mib(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field)) {
            return std::stod(line.substr(field.size())) / 1024;
        }
    }
    return 0;
}

double thread_cpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// From here on VmHWM counts anew, so that each case gives its own peak.
void reset_peak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct FrameTimes {
    std::vector<double> cpu_ms;
    std::vector<double> wall_ms;
};

struct Session {
    ImGuiHeadless imgui;
    FakeWindow window;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "tovrin-find-frame-bench";
    std::filesystem::path file = folder / "find-frame-bench.txt";
    std::unique_ptr<app::App> app;
    double held_before_mib = 0;
    std::uint64_t file_bytes = 0;

    Session() {
        std::filesystem::create_directories(folder / "data");
        find_bench::write_text_file(file, lines);
        file_bytes = std::filesystem::file_size(file);
        app = std::make_unique<app::App>(app::AppEnvironment{.window = &window,
                                                             .data_folder = folder / "data",
                                                             .default_font = "Hack (built in)"},
                                         launch::LaunchOptions{});
        frame();
        held_before_mib = status_mib("VmHWM:");
        app->open_path(file);
        while (app->tabs().current_tab().loader) {
            std::this_thread::sleep_for(10ms);
            frame();
        }
        frame();
    }
    ~Session() {
        app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    doc::Document& document() { return app->tabs().current_tab().document; }

    void frame(input::InputFrame input = {}, FrameTimes* times = nullptr) {
        const double cpu = thread_cpu_ms();
        const auto wall = std::chrono::steady_clock::now();
        app->update(input);
        window.end_frame();
        if (times) {
            times->cpu_ms.push_back(thread_cpu_ms() - cpu);
            times->wall_ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall)
                    .count());
        }
    }

    // The character typed as the window hands it on: to ImGui, and as the frame's text event.
    void type(char c, FrameTimes& times) {
        ImGui::GetIO().AddInputCharacter(static_cast<unsigned>(c));
        input::InputFrame input;
        input.events.push_back({input::TextInput{std::string(1, c)}});
        frame(std::move(input), &times);
        paint_for(keystroke_gap, times);
    }

    void paint_for(std::chrono::milliseconds span, FrameTimes& times) {
        const auto until = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(paint_interval);
            frame({}, &times);
        }
    }

    void paint_until_searched(FrameTimes& times) {
        do {
            paint_for(paint_interval, times);
        } while (app->find().searching || app->find().pending ||
                 (app->find().key && app->find().key->revision != document().revision()));
    }

    // A click into the middle of the editor, at which the find field lets go of the keyboard,
    // and the editor's focus request, which gives the editor the keyboard.
    void click_editor() {
        const input::Point middle{480, 320};
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ImVec2(middle.x, middle.y);
        for (const bool down : {true, false}) {
            io.MouseDown[0] = down;
            input::InputFrame input;
            input.pointer = {.position = middle, .inside = true, .primary_down = down};
            if (down) {
                input.events.push_back({input::PointerPress{.position = middle, .modifiers = {}}});
            } else {
                input.events.push_back(
                    {input::PointerRelease{.position = middle, .modifiers = {}}});
            }
            frame(std::move(input));
        }
        app->request_editor_focus();
    }

    void press(input::Key key, input::Modifiers modifiers) {
        input::InputFrame input;
        input.events.push_back({input::KeyPress{.key = key, .modifiers = modifiers}});
        frame(std::move(input));
    }
};

Session& session() {
    static Session session;
    return session;
}

void report(benchmark::State& state, FrameTimes times) {
    Session& s = session();
    const std::size_t frames = times.cpu_ms.size();
    std::ranges::sort(times.cpu_ms);
    std::ranges::sort(times.wall_ms);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["cpu_median_ms"] = times.cpu_ms[frames / 2];
    state.counters["cpu_worst_ms"] = times.cpu_ms.back();
    state.counters["wall_worst_ms"] = times.wall_ms.back();
    state.counters["matches"] = static_cast<double>(s.app->find().matches.size());
    state.counters["peak_x_file"] = (status_mib("VmHWM:") - s.held_before_mib) * 1024 * 1024 /
                                    static_cast<double>(s.file_bytes);
    state.counters["rss_x_file"] = (status_mib("VmRSS:") - s.held_before_mib) * 1024 * 1024 /
                                   static_cast<double>(s.file_bytes);
}

// "tovrin" is on every line, so a search stops early at match_limit matches; "zebra" is
// nowhere, so each search reads the whole text.
constexpr std::array<std::string_view, 2> queries{"tovrin", "zebra"};

void type_query_burst(Session& s, std::string_view query, FrameTimes& times) {
    s.press(input::Key::Escape, {});
    s.press(input::Key::F, {.ctrl = true});
    for (int i = 0; i < 10 && s.app->find().focus_field; ++i) {
        s.frame();
    }
    for (const char c : query) {
        s.type(c, times);
    }
    s.paint_until_searched(times);
}

// The bar opened with Ctrl+F (after Escape closed it, with its matches and flattened text), then
// the query typed into the field over whatever it held.
void type_query(benchmark::State& state) {
    Session& s = session();
    const std::string_view query = queries.at(static_cast<std::size_t>(state.range(0)));
    reset_peak();
    FrameTimes times;
    for (auto _ : state) {
        type_query_burst(s, query, times);
    }
    if (s.app->find().query != query) {
        state.SkipWithError("the typed query did not reach the find field");
    }
    report(state, std::move(times));
}

// With the query searched, six characters typed into the middle of the document: each edit
// searches again, at most every half second on a document this big.
void type_document(benchmark::State& state) {
    Session& s = session();
    const std::string_view query = queries.at(static_cast<std::size_t>(state.range(0)));
    if (s.app->find().query != query) {
        FrameTimes untimed;
        type_query_burst(s, query, untimed);
    }
    reset_peak();
    FrameTimes times;
    for (auto _ : state) {
        s.click_editor();
        doc::Document& document = s.document();
        document.anchor = document.head = text::CharIndex(document.text().char_count().value / 2);
        s.frame();
        s.frame();
        const std::uint64_t revision = document.revision();
        for (const char c : std::string_view("typing")) {
            s.type(c, times);
        }
        s.paint_until_searched(times);
        if (document.revision() != revision + 6) {
            state.SkipWithError("the typed text did not reach the document");
        }
    }
    report(state, std::move(times));
}

BENCHMARK(type_query)
    ->ArgName("query")
    ->DenseRange(0, 1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(type_document)
    ->ArgName("query")
    ->DenseRange(0, 1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
