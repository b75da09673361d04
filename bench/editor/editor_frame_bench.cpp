// The editor's per-frame call on small and huge documents, with and without word wrap: a frame
// at the top, middle and end, a keystroke, and a 100 MiB single line opened, typed into and
// jumped to its end. The font is the fixed-width test font, so the figures are the editor's
// own cost.

#include "editor/editor_view.h"
#include "editor/fixed_metrics.h" // from tests/

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace {

using namespace tovrin;
using namespace tovrin::editor;

// Lines of 0 to 140 printable characters, words and spaces, each ended by LF.
std::string generate_lines(std::size_t size) {
    // Every pass leaves room for its LF, so the text comes out at exactly size bytes and ends with
    // a line break. With 10 bytes left and a draw of 50, the line gets 9 characters and the LF
    // fills the last byte.
    std::string text;
    text.reserve(size);
    std::minstd_rand random(42);
    while (text.size() < size) {
        const std::size_t length = std::min<std::size_t>(random() % 141, size - text.size() - 1);
        for (std::size_t i = 0; i < length; ++i) {
            const auto pick = random() % 156;
            // Of the 156 values 26 give a space, one in six, and the other 130 give each letter
            // five times.
            text.push_back(pick < 26 ? ' ' : static_cast<char>('a' + pick % 26));
        }
        text.push_back('\n');
    }
    return text;
}

// The line breaks are overwritten in place, so the size stays the same and only the line structure
// goes.
std::string generate_single_line(std::size_t size) {
    std::string text = generate_lines(size);
    for (char& c : text) {
        c = c == '\n' ? ' ' : c;
    }
    return text;
}

doc::Document& small_document() {
    static doc::Document document(0, generate_lines(1024));
    return document;
}

doc::Document& huge_document() {
    static doc::Document document(0, generate_lines(std::size_t{1} << 30));
    return document;
}

doc::Document& long_line_document() {
    static doc::Document document(0, generate_single_line(std::size_t{100} << 20));
    return document;
}

// One sentence over and over: its rows never line up again after an edit shifts the text.
std::string repeated_sentence(std::size_t size) {
    const std::string_view sentence = "The quick brown fox jumps over the lazy dog, again. ";
    std::string text;
    text.reserve(size + sentence.size());
    while (text.size() < size) {
        text += sentence;
    }
    text.resize(size);
    return text;
}

// Finds the field by reading word by word; the number after it is in kB. Without that file or
// field the result is 0.
double rss_kib() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            double kib = 0;
            status >> kib;
            return kib;
        }
    }
    return 0;
}

struct Editor {
    test::FixedMetrics metrics;
    EditorState state;
    EditorStyle style;
    input::InputFrame frame;
    EditorInput input;
    doc::TabView view;

    explicit Editor(bool word_wrap) {
        style.word_wrap = word_wrap;
        style.colours = editor_colours(true);
        // The input points into this same object, so an Editor must stay where it was built; a
        // copy would still read the frame of the first one.
        input.frame = &frame;
        input.area = {0, 0, 1200, 800};
        input.pointer_over = true;
        state.request_focus();
    }

    EditorResult show(doc::Document& document) {
        return show_editor(state, document, view, style, metrics, input, {}, std::nullopt);
    }
};

enum Place { Top, Middle, End };

void place_caret(doc::Document& document, doc::TabView& view, Place place) {
    const text::LineIndex last = document.text().line_count() - text::LineDelta(1);
    const text::LineIndex line = place == Top      ? text::LineIndex(0)
                                 : place == Middle ? text::LineIndex(last.value / 2)
                                                   : last;
    document.head = document.anchor = document.text().line_start(line);
    view.top_line = line;
    view.top_row = text::RowIndex(0);
    view.scroll_x = text::Points(0);
    view.reveal_caret();
}

void frame_at(benchmark::State& state, doc::Document& document) {
    Editor editor(state.range(0) != 0);
    place_caret(document, editor.view, static_cast<Place>(state.range(1)));
    editor.show(document);
    const double before = rss_kib();
    for (auto _ : state) {
        benchmark::DoNotOptimize(editor.show(document));
    }
    state.counters["rss_growth_kib"] = rss_kib() - before;
    state.counters["wrap_lines"] = static_cast<double>(editor.state.wrap.size());
    state.counters["lines"] = static_cast<double>(document.text().line_count().value);
}

void bench_frame_1kib(benchmark::State& state) {
    frame_at(state, small_document());
}
void bench_frame_1gib(benchmark::State& state) {
    frame_at(state, huge_document());
}

// A character typed through the document's replace, then the frame that shows it.
void keystroke(benchmark::State& state, doc::Document& document, Editor& editor) {
    for (auto _ : state) {
        const text::CharIndex at = document.head;
        document.replace(at, at, "x", doc::EditKind::Typing);
        benchmark::DoNotOptimize(editor.show(document));
    }
}

void bench_keystroke_1gib(benchmark::State& state) {
    doc::Document& document = huge_document();
    Editor editor(state.range(0) != 0);
    place_caret(document, editor.view, static_cast<Place>(state.range(1)));
    editor.show(document);
    keystroke(state, document, editor);
}

void bench_long_line_first_frame(benchmark::State& state) {
    doc::Document& document = long_line_document();
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>(state.range(0) != 0);
        place_caret(document, editor->view, Top);
        state.ResumeTiming();
        benchmark::DoNotOptimize(editor->show(document));
    }
}

void bench_long_line_keystroke(benchmark::State& state) {
    doc::Document& document = long_line_document();
    Editor editor(state.range(0) != 0);
    const text::CharIndex at(state.range(1) == Middle ? document.text().char_count().value / 2
                                                      : document.text().char_count().value);
    document.head = document.anchor = at;
    editor.view.reveal_caret();
    editor.show(document);
    keystroke(state, document, editor);
}

// Cold: the first jump after opening, which measures the line once; warm: a later one.
void bench_long_line_ctrl_end(benchmark::State& state) {
    doc::Document& document = long_line_document();
    const bool cold = state.range(1) != 0;
    auto editor = std::make_unique<Editor>(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        if (cold) {
            editor = std::make_unique<Editor>(state.range(0) != 0);
        }
        place_caret(document, editor->view, Top);
        editor->show(document);
        document.head = document.anchor = document.text().char_count();
        editor->view.reveal_caret();
        state.ResumeTiming();
        benchmark::DoNotOptimize(editor->show(document));
    }
}

// 100 keystrokes into a fresh 100 MiB single line of random words (0) or of one repeated
// sentence (1), at its start, middle or end, each timed alone with the frame that shows it;
// two frames without input follow each keystroke, as at 20 keystrokes a second. The counters
// are the worst and the median keystroke, the first one (the line just opened) and the worst
// frame without input.
void bench_long_line_typing(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    const bool periodic = state.range(2) != 0;
    const std::size_t size = std::size_t{100} << 20;
    for (auto _ : state) {
        state.PauseTiming();
        doc::Document document(0, periodic ? repeated_sentence(size) : generate_single_line(size));
        Editor editor(state.range(0) != 0);
        const auto place = static_cast<Place>(state.range(1));
        const text::CharIndex at(place == Top      ? 0
                                 : place == Middle ? document.text().char_count().value / 2
                                                   : document.text().char_count().value);
        document.head = document.anchor = at;
        editor.view.reveal_caret();
        editor.show(document);
        std::vector<double> keystrokes;
        double idle_worst = 0;
        for (int i = 0; i < 100; ++i) {
            const auto start = clock::now();
            const text::CharIndex head = document.head;
            document.replace(head, head, "x", doc::EditKind::Typing);
            benchmark::DoNotOptimize(editor.show(document));
            keystrokes.push_back(
                std::chrono::duration<double, std::milli>(clock::now() - start).count());
            for (int idle = 0; idle < 2; ++idle) {
                const auto from = clock::now();
                benchmark::DoNotOptimize(editor.show(document));
                idle_worst = std::max(
                    idle_worst,
                    std::chrono::duration<double, std::milli>(clock::now() - from).count());
            }
        }
        state.counters["first_ms"] = keystrokes.front();
        std::ranges::sort(keystrokes);
        state.counters["worst_ms"] = keystrokes.back();
        state.counters["median_ms"] = keystrokes[keystrokes.size() / 2];
        state.counters["idle_worst_ms"] = idle_worst;
        state.ResumeTiming();
    }
}

// What an undo entry holds on the heap, beside the entry itself.
std::size_t entry_bytes(const doc::EditRecord& entry) {
    const auto heap = [](const std::string& text) {
        return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
    };
    return sizeof(doc::EditRecord) + heap(entry.removed) + heap(entry.inserted) +
           entry.pieces.capacity() * sizeof(doc::RangePiece) +
           entry.ends_before.capacity() * sizeof(doc::EndsOnPiece) +
           entry.extra_before.capacity() * sizeof(doc::Selection);
}

// A column selection of carets down 10 000 lines of 80 characters, at column 40: a key typed
// (argument 0) or Backspace (1) through the editor's input, with the frame that shows it, then
// undone outside the timing so the history stays one entry deep. `history_bytes` is what the
// keystroke's undo entry holds.
void bench_column_edit(benchmark::State& state) {
    constexpr std::int64_t lines = 10'000;
    std::string text;
    for (std::int64_t i = 0; i < lines; ++i) {
        text.append(80, static_cast<char>('a' + i % 26));
        text += '\n';
    }
    doc::Document document(0, std::move(text));
    Editor editor(false);
    editor.show(document);
    const float x = 40 * editor.metrics.advance_width;
    editor.view.keep_column_block(
        document, {text::LineIndex(0), text::Points(x), text::LineIndex(0), text::Points(x)});
    doc::ExtraRanges extra;
    for (std::int64_t i = 0; i < lines - 1; ++i) {
        const text::CharIndex at =
            document.text().line_start(text::LineIndex(i)) + text::CharDelta(40);
        extra.push_back({at, at});
    }
    const text::CharIndex head =
        document.text().line_start(text::LineIndex(lines - 1)) + text::CharDelta(40);
    document.select({head, head}, std::move(extra));
    const input::InputEventData edit =
        state.range(0) == 0
            ? input::InputEventData(input::TextInput{"x"})
            : input::InputEventData(input::KeyPress{.key = input::Key::Backspace, .modifiers = {}});
    std::size_t history_bytes = 0;
    for (auto _ : state) {
        editor.frame.events = {{edit}};
        benchmark::DoNotOptimize(editor.show(document));
        state.PauseTiming();
        history_bytes = entry_bytes(document.undo_stack().back());
        document.undo();
        editor.frame.events.clear();
        editor.show(document);
        state.ResumeTiming();
    }
    state.counters["lines_edited"] = static_cast<double>(document.extra_ranges.size() + 1);
    state.counters["history_bytes"] = static_cast<double>(history_bytes);
}

// The first list becomes range(0), the second range(1), six runs in all. It must stand above the
// registrations, which read it during static initialization.
const std::vector<std::vector<std::int64_t>> wrap_and_place{{0, 1}, {Top, Middle, End}};

BENCHMARK(bench_frame_1kib)->ArgsProduct(wrap_and_place)->Unit(benchmark::kMicrosecond);
BENCHMARK(bench_frame_1gib)->ArgsProduct(wrap_and_place)->Unit(benchmark::kMicrosecond);
BENCHMARK(bench_keystroke_1gib)->ArgsProduct(wrap_and_place)->Unit(benchmark::kMicrosecond);
BENCHMARK(bench_column_edit)->ArgName("backspace")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(bench_long_line_first_frame)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(bench_long_line_keystroke)
    ->ArgsProduct({{0, 1}, {Middle, End}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(bench_long_line_typing)
    ->ArgsProduct({{0, 1}, {Top, Middle, End}, {0, 1}})
    ->ArgNames({"wrap", "place", "periodic"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(bench_long_line_ctrl_end)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

BENCHMARK_MAIN();
