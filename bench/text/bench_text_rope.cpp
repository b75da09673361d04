// Rope benchmarks on a generated 1 GiB text of ASCII lines of varying length.

#include "platform/platform.h"
#include "text/text_buffer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t text_bytes = std::size_t{1} << 30;

// Small, fast and reproducible; the quality of std::mt19937 is not needed here.
class XorShift {
public:
    explicit XorShift(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    std::uint64_t below(std::uint64_t bound) { return next() % bound; }

private:
    std::uint64_t state_;
};

// Lines of 0 to 160 printable characters, each ended by LF.
std::string generate_text(std::size_t size) {
    std::string text;
    text.reserve(size);
    XorShift random(42);
    while (text.size() < size) {
        const std::size_t length = std::min<std::size_t>(random.below(161), size - text.size() - 1);
        for (std::size_t i = 0; i < length; ++i) {
            text.push_back(static_cast<char>(' ' + random.below(95)));
        }
        text.push_back('\n');
    }
    return text;
}

// The edit and query benchmarks run on a rope built the way the editor builds one: from the
// buffer platform::read_file fills, which is what decides how the text's pages are mapped.
tovrin::text::TextBuffer load_through_file(std::string text) {
    const std::filesystem::path path =
        tovrin::platform::temp_folder() /
        ("tovrin-rope-bench-" + std::to_string(std::random_device{}()) + ".txt");
    {
        std::ofstream out(path, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    std::string().swap(text); // frees it: assigning {} would keep the capacity
    auto bytes = tovrin::platform::read_file(path);
    std::filesystem::remove(path);
    if (!bytes) {
        std::fprintf(stderr, "reading the generated text failed: %s\n", bytes.error().c_str());
        std::exit(1);
    }
    return tovrin::text::TextBuffer(std::move(*bytes));
}

tovrin::text::TextBuffer& big_rope() {
    static tovrin::text::TextBuffer rope = load_through_file(generate_text(text_bytes));
    return rope;
}

// Kilobytes from a line of /proc/self/status such as "VmRSS:  1234 kB"; 0 where that file
// does not exist.
double status_kib(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == key) {
            double kib = 0;
            status >> kib;
            return kib;
        }
    }
    return 0;
}

// Times every operation on its own so that the median and the tail can be reported. The
// positions come from `seed`.
template <class Operation>
void timed_edits(benchmark::State& state, std::uint64_t seed, Operation operation) {
    tovrin::text::TextBuffer& rope = big_rope();
    XorShift random(seed);
    std::vector<double> nanoseconds;
    nanoseconds.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const tovrin::text::CharIndex pos(random.below(rope.char_count().value));
        const auto start = std::chrono::steady_clock::now();
        operation(rope, pos);
        const auto stop = std::chrono::steady_clock::now();
        nanoseconds.push_back(std::chrono::duration<double, std::nano>(stop - start).count());
    }
    std::sort(nanoseconds.begin(), nanoseconds.end());
    const auto at = [&](double q) {
        return nanoseconds[static_cast<std::size_t>(q *
                                                    static_cast<double>(nanoseconds.size() - 1))];
    };
    state.counters["median_ns"] = at(0.5);
    state.counters["p99_ns"] = at(0.99);
    state.counters["max_ns"] = nanoseconds.back();
}

void bench_text_load(benchmark::State& state) {
    const double before_kib = status_kib("VmRSS:");
    for (auto _ : state) {
        state.PauseTiming();
        std::string text = generate_text(text_bytes);
        state.ResumeTiming();
        tovrin::text::TextBuffer rope(std::move(text));
        benchmark::DoNotOptimize(rope.line_count());
        state.PauseTiming();
        state.counters["rss_over_text"] = (status_kib("VmRSS:") - before_kib) * 1024.0 / text_bytes;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text_bytes));
}
BENCHMARK(bench_text_load)->Unit(benchmark::kMillisecond)->Iterations(1);

void insert_char(tovrin::text::TextBuffer& rope, tovrin::text::CharIndex pos) {
    rope.insert(pos, "x");
}

void delete_char(tovrin::text::TextBuffer& rope, tovrin::text::CharIndex pos) {
    rope.remove(pos, pos + tovrin::text::CharDelta(1));
}

// Cold: the first edits into the rope as it was loaded, where most inserts are the first into
// their leaf and split it, and the memory for the new leaves is touched for the first time.
void bench_text_insert_char(benchmark::State& state) {
    timed_edits(state, 7, insert_char);
}
BENCHMARK(bench_text_insert_char)->Iterations(200000);

// Warm: as many again at other places of the same rope, once the cold run is done.
void bench_text_insert_char_warm(benchmark::State& state) {
    timed_edits(state, 17, insert_char);
}
BENCHMARK(bench_text_insert_char_warm)->Iterations(200000);

void bench_text_delete_char(benchmark::State& state) {
    timed_edits(state, 27, delete_char);
}
BENCHMARK(bench_text_delete_char)->Iterations(200000);

void bench_text_delete_char_warm(benchmark::State& state) {
    timed_edits(state, 37, delete_char);
}
BENCHMARK(bench_text_delete_char_warm)->Iterations(200000);

void bench_text_line_of(benchmark::State& state) {
    const tovrin::text::TextBuffer& rope = big_rope();
    XorShift random(11);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            rope.line_of(tovrin::text::CharIndex(random.below(rope.char_count().value))));
    }
}
BENCHMARK(bench_text_line_of);

void bench_text_line_start(benchmark::State& state) {
    const tovrin::text::TextBuffer& rope = big_rope();
    XorShift random(13);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            rope.line_start(tovrin::text::LineIndex(random.below(rope.line_count().value))));
    }
}
BENCHMARK(bench_text_line_start);

// The time of to_string itself; handing the 1 GiB result back to the system afterwards takes
// a good part of that again and is reported on its own as release_ms.
void bench_text_flatten(benchmark::State& state) {
    const tovrin::text::TextBuffer& rope = big_rope();
    double release_ms = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::string flat = rope.to_string();
        benchmark::DoNotOptimize(flat.data());
        const auto built = std::chrono::steady_clock::now();
        std::string().swap(flat);
        const auto released = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(built - start).count());
        release_ms += std::chrono::duration<double, std::milli>(released - built).count();
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * rope.byte_count().value));
    state.counters["release_ms"] = release_ms / static_cast<double>(state.iterations());
}
BENCHMARK(bench_text_flatten)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
