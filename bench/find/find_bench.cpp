// Find and replace over 100 MiB of text (find_bench_text.h): counting every match of a
// literal, of a case-insensitive whole word and of a regular expression (with and without
// case) that matches nowhere, the matches as character ranges (the first
// match_limit, as the find bar collects them, and all of them), and replace all of the
// 1 000 000 "Tovrin": the replacement text alone, and the whole command on a document, on its
// worker, to the document changed.
//
//   find_bench write FILE [LINES] writes the text, 1 000 000 lines unless told
//                                (bench/find/compare_find.sh searches it too)
//   find_bench [FILE] [flags]    benchmarks over FILE, else over the same text made in memory

#include "find/find_ops.h"
#include "find/match_scan.h"
#include "find/pattern.h"
#include "find_bench_text.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace tovrin;

constexpr std::uint64_t lines = 1'000'000;

std::string& subject() {
    static std::string text;
    return text;
}

// The regular expressions match nowhere: "line" is a word of the text, "afteq" is not.
enum Query { Literal, CaselessWord, Regex, CaselessRegex };

find::Regex pattern(Query query) {
    switch (query) {
    case Literal:
        return *find::build_pattern("Tovrin", {.match_case = true});
    case CaselessWord:
        return *find::build_pattern("tovrin", {.match_case = false, .whole_word = true});
    case Regex:
        return *find::build_pattern("li[n]e\\s+afteq", {.match_case = true, .regex = true});
    case CaselessRegex:
        return *find::build_pattern("li[n]e\\s+afteq", {.match_case = false, .regex = true});
    }
    return *find::build_pattern("Tovrin", {});
}

find::SearchLimit no_deadline() {
    return std::chrono::steady_clock::now() + std::chrono::hours(1);
}

void count_all(benchmark::State& state) {
    find::Matcher matcher(pattern(static_cast<Query>(state.range(0))));
    std::size_t count = 0;
    for (auto _ : state) {
        count = 0;
        const auto searched = matcher.for_each(subject(), no_deadline(), [&](const find::Match&) {
            ++count;
            return true;
        });
        benchmark::DoNotOptimize(searched);
    }
    state.counters["matches"] = static_cast<double>(count);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * subject().size()));
}

void char_ranges(benchmark::State& state) {
    find::Matcher matcher(pattern(static_cast<Query>(state.range(0))));
    const std::size_t limit =
        state.range(1) != 0 ? find::match_limit : std::numeric_limits<std::size_t>::max();
    std::size_t count = 0;
    for (auto _ : state) {
        const auto matches = find::find_matches(matcher, subject(), limit, no_deadline());
        count = matches->size();
    }
    state.counters["matches"] = static_cast<double>(count);
}

void replace_plan(benchmark::State& state) {
    find::Matcher matcher(pattern(Literal));
    const find::Replacement replacement("Notepad", false);
    std::size_t count = 0;
    for (auto _ : state) {
        const auto plan = find::plan_replace_all(matcher, subject(), replacement, no_deadline());
        count = plan->count;
    }
    state.counters["matches"] = static_cast<double>(count);
}

// The command as the find bar runs it on a big document: flattening the rope, the plan on a
// worker, then one replace of the document; undone (untimed) for the next round.
void replace_all_command(benchmark::State& state) {
    doc::Document document(0, subject());
    find::FindState find{
        .query = "Tovrin", .replacement = "Notepad", .options = {.match_case = true}, .open = true};
    const auto by_id = [&](std::uint64_t) { return &document; };
    std::string notice;
    for (auto _ : state) {
        find::replace_all(find, {.document = &document, .now = {}, .wake = [] {}});
        find::FindOutcome outcome;
        while (find.replacing) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            outcome = find::take_replace_all(find, by_id);
        }
        notice = outcome.notice.value_or("");
        state.PauseTiming();
        document.undo();
        state.ResumeTiming();
    }
    state.SetLabel(notice);
}

BENCHMARK(count_all)
    ->ArgName("query")
    ->DenseRange(Literal, CaselessRegex)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(char_ranges)
    ->ArgNames({"query", "limited"})
    ->ArgsProduct({{Literal, CaselessWord}, {1, 0}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(replace_plan)->Unit(benchmark::kMillisecond);
BENCHMARK(replace_all_command)->Unit(benchmark::kMillisecond)->UseRealTime();

std::string read_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char** argv) {
    if ((argc == 3 || argc == 4) && std::string_view(argv[1]) == "write") {
        const std::uint64_t count = argc == 4 ? std::stoull(argv[3]) : lines;
        return find_bench::write_text_file(argv[2], count) ? 0 : 1;
    }
    if (argc >= 2 && !std::string_view(argv[1]).starts_with("--")) {
        subject() = read_file(argv[1]);
        if (subject().empty()) {
            std::fprintf(stderr, "cannot read %s\n", argv[1]);
            return 1;
        }
        --argc;
        ++argv;
    } else {
        subject() = find_bench::make_lines(0, lines);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
