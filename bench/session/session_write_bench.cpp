// A session write with ten modified tabs, one of 50 MB of text and nine of a few KB: what the
// frame pays (the snapshot, and the next keystroke into the big text while a worker still
// holds it) and what the worker pays (flattening and writing the texts, the record and the
// clean-up), the first time and once only one small text changed. Beside them, flattening the
// big text, which a frame that copied the text itself would pay.

#include "app/session/session_snapshot.h"
#include "support/scratch_folder.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace tovrin;

constexpr std::size_t big_chars = 50'000'000;

std::string lines_of(std::size_t chars) {
    std::string text;
    text.reserve(chars);
    while (text.size() < chars) {
        text.append(std::min<std::size_t>(79, chars - text.size()), 'x');
        if (text.size() < chars) {
            text += '\n';
        }
    }
    return text;
}

void edit(doc::Document& doc) {
    doc.replace(doc.head, doc.head, "a", doc::EditKind::Typing);
}

doc::TabList& ten_modified_tabs() {
    static doc::TabList tabs = [] {
        doc::TabList list;
        list.add_tab(doc::Document(1, lines_of(big_chars)));
        for (std::uint32_t i = 2; i <= 10; ++i) {
            list.add_tab(doc::Document(i, lines_of(4000)));
        }
        for (doc::Tab& tab : list.tabs()) {
            edit(tab.document);
        }
        return list;
    }();
    return tabs;
}

// The texts on disk after a write of every tab but the last.
app::SessionTexts all_but_the_last_written(const doc::TabList& tabs) {
    app::SessionTexts on_disk = app::take_session_snapshot(tabs, true, {}).named;
    on_disk.erase(tabs.tabs().back().tab_id);
    return on_disk;
}

void BM_SnapshotEveryTextChanged(benchmark::State& state) {
    const doc::TabList& tabs = ten_modified_tabs();
    for (auto _ : state) {
        benchmark::DoNotOptimize(app::take_session_snapshot(tabs, true, {}));
    }
}
BENCHMARK(BM_SnapshotEveryTextChanged)->Unit(benchmark::kMicrosecond);

void BM_SnapshotOneSmallTextChanged(benchmark::State& state) {
    const doc::TabList& tabs = ten_modified_tabs();
    const app::SessionTexts on_disk = all_but_the_last_written(tabs);
    for (auto _ : state) {
        benchmark::DoNotOptimize(app::take_session_snapshot(tabs, true, on_disk));
    }
}
BENCHMARK(BM_SnapshotOneSmallTextChanged)->Unit(benchmark::kMicrosecond);

// The first edit after a snapshot copies the rope nodes on its path, which the worker shares.
void BM_KeystrokeInTheBigTextWhileASnapshotHoldsIt(benchmark::State& state) {
    doc::TabList& tabs = ten_modified_tabs();
    for (auto _ : state) {
        state.PauseTiming();
        auto snapshot = app::take_session_snapshot(tabs, true, {});
        state.ResumeTiming();
        edit(tabs[0].document);
        state.PauseTiming();
        snapshot = {};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KeystrokeInTheBigTextWhileASnapshotHoldsIt)->Unit(benchmark::kMicrosecond);

void BM_KeystrokeInTheBigText(benchmark::State& state) {
    doc::TabList& tabs = ten_modified_tabs();
    for (auto _ : state) {
        edit(tabs[0].document);
    }
}
BENCHMARK(BM_KeystrokeInTheBigText)->Unit(benchmark::kMicrosecond);

void write_snapshot(benchmark::State& state, const app::SessionTexts& on_disk) {
    const test_support::ScratchFolder folder("tovrin-session-bench");
    const doc::TabList& tabs = ten_modified_tabs();
    // The texts a snapshot leaves out are on disk already.
    const app::SessionSnapshot everything = app::take_session_snapshot(tabs, true, {});
    (void)write_session_files(folder.path(), everything.session, everything.texts, {});
    const app::SessionSnapshot snapshot = app::take_session_snapshot(tabs, true, on_disk);
    const persist::UnsavedNames replaced = unsaved_names(everything.session);
    for (auto _ : state) {
        if (!write_session_files(folder.path(), snapshot.session, snapshot.texts, replaced)) {
            state.SkipWithError("the session was not written");
        }
    }
}

void BM_WriteEveryText(benchmark::State& state) {
    write_snapshot(state, {});
}
BENCHMARK(BM_WriteEveryText)->Unit(benchmark::kMillisecond);

void BM_WriteOneSmallText(benchmark::State& state) {
    write_snapshot(state, all_but_the_last_written(ten_modified_tabs()));
}
BENCHMARK(BM_WriteOneSmallText)->Unit(benchmark::kMillisecond);

void BM_FlattenTheBigText(benchmark::State& state) {
    const text::TextBuffer& text = ten_modified_tabs()[0].document.text();
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.to_string());
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(text.byte_count().value));
}
BENCHMARK(BM_FlattenTheBigText)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
