// Loading and saving big files: load_document (read, detect, decode, normalise, build the
// rope) on a 1 GiB ASCII LF file, a 1 GiB CR LF file and a 256 MiB UTF-16LE file, each
// compared with `wc -l` on the same file in the same run; peak and final resident memory of
// a load, measured in a fresh process ("load_bench rss FILE"); decoding alone from memory;
// saving the 1 GiB document as UTF-8 LF, UTF-8 CR LF and UTF-16LE (encoding and the flushed
// write), each against `cp` of a file of the saved size followed by `sync` in the same run; and
// the peak resident memory of such a save in a fresh process ("load_bench save-rss FILE
// ENCODING EOL"). The files are generated in a temporary folder and deleted at the end.

#include "doc/document_bytes.h"
#include "doc/load_document.h"
#include "encoding/decode.h"
#include "platform/platform.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

using namespace tovrin;
namespace fs = std::filesystem;

constexpr std::uint64_t mib = 1024 * 1024;

enum class Style { AsciiLf, AsciiCrlf, Utf16LeCrlf };

// Lines of 20 to 120 printable characters; the UTF-16 file has an accented letter on every
// line, as real Windows text would.
void generate(const fs::path& path, std::uint64_t size, Style style) {
    std::ofstream out(path, std::ios::binary);
    std::minstd_rand random(42);
    std::string chunk;
    std::uint64_t written = 0;
    if (style == Style::Utf16LeCrlf) {
        out.write("\xFF\xFE", 2);
        written = 2;
    }
    auto put = [&](char16_t unit) {
        if (style == Style::Utf16LeCrlf) {
            chunk += static_cast<char>(unit & 0xFF);
            chunk += static_cast<char>(unit >> 8);
        } else {
            chunk += static_cast<char>(unit);
        }
    };
    while (written < size) {
        const unsigned length = 20 + random() % 100;
        for (unsigned i = 0; i < length; ++i) {
            const unsigned pick = random() % 64;
            put(pick < 10 ? u' ' : static_cast<char16_t>(u'a' + pick % 26));
        }
        if (style == Style::Utf16LeCrlf) {
            put(u'\u00E9');
        }
        if (style != Style::AsciiLf) {
            put(u'\r');
        }
        put(u'\n');
        if (chunk.size() >= mib || written + chunk.size() >= size) {
            const std::uint64_t take = std::min<std::uint64_t>(chunk.size(), size - written);
            out.write(chunk.data(), static_cast<std::streamsize>(take));
            written += take;
            chunk.clear();
        }
    }
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string quoted(const fs::path& path) {
    std::string text = "'";
    text += path.string();
    text += "'";
    return text;
}

// Best of three runs, after one run that warms the page cache.
double wc_seconds(const fs::path& path) {
    const std::string command = "wc -l " + quoted(path) + " > /dev/null";
    double best = 1e9;
    for (int run = 0; run < 4; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            return 0;
        }
        if (run > 0) {
            best = std::min(best, seconds_since(start));
        }
    }
    return best;
}

void load(benchmark::State& state, const fs::path& path) {
    const double file_size = static_cast<double>(fs::file_size(path));
    const double wc = wc_seconds(path);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto document = doc::load_document(path);
        benchmark::DoNotOptimize(document);
        const double elapsed = seconds_since(start);
        if (!document) {
            state.SkipWithError(document.error().c_str());
            return;
        }
        state.SetIterationTime(elapsed);
        total += elapsed;
    }
    const double per_load = total / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(file_size) * state.iterations());
    state.counters["wc_l_MB/s"] = file_size / wc / 1e6;
    state.counters["x_wc_l"] = per_load / wc;
}

// Detection, decoding and normalisation alone, from bytes already in memory: the share of a
// load that the encoding module owns.
void decode_only(benchmark::State& state, const fs::path& path) {
    const auto bytes = platform::read_file(path);
    if (!bytes) {
        state.SkipWithError(bytes.error().c_str());
        return;
    }
    const double wc = wc_seconds(path);
    double total = 0;
    for (auto _ : state) {
        std::string copy = *bytes;
        const auto start = std::chrono::steady_clock::now();
        encoding::Decoded decoded = encoding::decode(std::move(copy));
        benchmark::DoNotOptimize(decoded);
        const double elapsed = seconds_since(start);
        state.SetIterationTime(elapsed);
        total += elapsed;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes->size()) * state.iterations());
    state.counters["x_wc_l"] = total / static_cast<double>(state.iterations()) / wc;
}

// Seconds of `cp SOURCE COPY && sync`, with the disk flushed before the clock starts.
double cp_sync_seconds(const fs::path& source, const fs::path& copy) {
    if (std::system("sync") != 0) {
        return 0;
    }
    const std::string command = "cp " + quoted(source) + " " + quoted(copy) + " && sync";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const double elapsed = seconds_since(start);
    return status == 0 ? elapsed : 0;
}

// How many bytes the document's file takes, counted from its stretches without writing any.
std::uint64_t encoded_size(encoding::EncodedBytes& bytes) {
    std::uint64_t size = 0;
    bytes.restart();
    for (auto stretch = bytes.next(); !stretch.empty(); stretch = bytes.next()) {
        for (const std::string_view piece : stretch) {
            size += piece.size();
        }
    }
    return size;
}

// A save as the editor does it: the document's bytes encoded stretch by stretch as the
// owned-file write takes them (a temporary flushed to disk, renamed over the target, the folder
// flushed). Each iteration first times the reference, `cp` of a file of the saved file's size
// followed by `sync`: the loaded file itself where the sizes match to 5 %, else a file of the
// output's size generated beforehand (UTF-16 writes about twice the bytes). Both write over a
// file of their own size, as a save over the opened file does. The first iteration, the
// first save in the process, is reported apart ("cold") from the later ones ("warm").
void save(benchmark::State& state, const fs::path& source, encoding::Encoding encoding,
          encoding::Eol eol) {
    auto document = doc::load_document(source);
    if (!document) {
        state.SkipWithError(document.error().c_str());
        return;
    }
    document->encoding = encoding;
    document->eol = eol;
    encoding::EncodedBytes bytes = doc::document_bytes(*document);
    const std::uint64_t output_size = encoded_size(bytes);
    const fs::path folder = source.parent_path();
    const fs::path target = folder / "saved.txt";
    const fs::path temporary = folder / "saved.txt.tovrin-tmp";
    const auto source_size = static_cast<double>(fs::file_size(source));
    const bool same_size = std::abs(static_cast<double>(output_size) / source_size - 1) < 0.05;
    const fs::path reference = same_size ? source : folder / "reference.txt";
    if (!same_size) {
        generate(reference, output_size, Style::AsciiLf);
    }
    const fs::path copy = folder / "copy.txt";
    fs::copy_file(reference, target, fs::copy_options::overwrite_existing);
    fs::copy_file(reference, copy, fs::copy_options::overwrite_existing);
    std::vector<double> ratios;
    double save_total = 0;
    double reference_total = 0;
    for (auto _ : state) {
        const double reference_seconds = cp_sync_seconds(reference, copy);
        if (std::system("sync") != 0) {
            state.SkipWithError("sync failed");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        const auto written = platform::write_owned_file(target, bytes, temporary);
        const double elapsed = seconds_since(start);
        if (!written) {
            state.SkipWithError(written.error().c_str());
            return;
        }
        state.SetIterationTime(elapsed);
        ratios.push_back(elapsed / reference_seconds);
        if (ratios.size() > 1) {
            save_total += elapsed;
            reference_total += reference_seconds;
        }
    }
    fs::remove(target);
    fs::remove(copy);
    if (!same_size) {
        fs::remove(reference);
    }
    const auto warm = static_cast<double>(ratios.size() - 1);
    state.SetBytesProcessed(static_cast<std::int64_t>(document->text().byte_count().value) *
                            state.iterations());
    state.counters["out_MiB"] = static_cast<double>(output_size) / mib;
    state.counters["save_warm_ms"] = save_total / warm * 1e3;
    state.counters["ref_warm_ms"] = reference_total / warm * 1e3;
    state.counters["x_ref_cold"] = ratios.front();
    state.counters["x_ref_warm_min"] = *std::min_element(ratios.begin() + 1, ratios.end());
    state.counters["x_ref_warm_max"] = *std::max_element(ratios.begin() + 1, ratios.end());
}

// Kilobytes of a "VmHWM:" / "VmRSS:" line of /proc/self/status.
std::uint64_t status_kib(std::string_view key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(key)) {
            return std::strtoull(line.c_str() + key.size(), nullptr, 10);
        }
    }
    return 0;
}

int report_rss(const fs::path& path) {
    const double baseline = static_cast<double>(status_kib("VmRSS:")) * 1024;
    auto document = doc::load_document(path);
    if (!document) {
        std::cerr << document.error() << "\n";
        return 1;
    }
    const double peak = static_cast<double>(status_kib("VmHWM:")) * 1024;
    const double after = static_cast<double>(status_kib("VmRSS:")) * 1024;
    const double file_size = static_cast<double>(fs::file_size(path));
    const double text_size = static_cast<double>(document->text().byte_count().value);
    std::printf("%-24s file %7.1f MiB  text %7.1f MiB  baseline %5.1f MiB  peak %7.1f MiB "
                "(%.2fx file, %.2fx text)  after %7.1f MiB (%.2fx text)\n",
                path.filename().string().c_str(), file_size / mib, text_size / mib, baseline / mib,
                peak / mib, (peak - baseline) / file_size, (peak - baseline) / text_size,
                after / mib, (after - baseline) / text_size);
    return 0;
}

// The peak resident memory of a save against what the process holds before it: the document
// loaded from `path` and saved beside it in the encoding and line ending named.
int report_save_rss(const fs::path& path, std::string_view encoding_name,
                    std::string_view eol_name) {
    auto document = doc::load_document(path);
    const auto encoding = encoding::encoding_from_name(encoding_name);
    const auto eol = encoding::eol_from_name(eol_name);
    if (!document || !encoding || !eol) {
        std::cerr << "cannot load " << path << " or unknown encoding or line ending\n";
        return 1;
    }
    document->encoding = *encoding;
    document->eol = *eol;
    // From here on VmHWM counts from what the process holds now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = static_cast<double>(status_kib("VmRSS:")) * 1024;
    const fs::path target = path.parent_path() / "saved-for-rss.txt";
    encoding::EncodedBytes bytes = doc::document_bytes(*document);
    const auto written =
        platform::write_owned_file(target, bytes, path.parent_path() / "saved-for-rss.tmp");
    const double peak = static_cast<double>(status_kib("VmHWM:")) * 1024;
    if (!written) {
        std::cerr << written.error() << "\n";
        return 1;
    }
    std::printf("save %-8s %-5s of %-20s before %7.1f MiB  peak %7.1f MiB (%.3fx before)\n",
                std::string(encoding_name).c_str(), std::string(eol_name).c_str(),
                path.filename().string().c_str(), before / mib, peak / mib, peak / before);
    fs::remove(target);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "rss") {
        return report_rss(argv[2]);
    }
    if (argc == 5 && std::string_view(argv[1]) == "save-rss") {
        return report_save_rss(argv[2], argv[3], argv[4]);
    }
    const fs::path folder =
        platform::temp_folder() / ("tovrin-load-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    const fs::path lf = folder / "ascii-lf.txt";
    const fs::path crlf = folder / "ascii-crlf.txt";
    const fs::path utf16 = folder / "utf16le-crlf.txt";
    generate(lf, 1024 * mib, Style::AsciiLf);
    generate(crlf, 1024 * mib, Style::AsciiCrlf);
    generate(utf16, 256 * mib, Style::Utf16LeCrlf);

    for (const auto& [name, path] :
         {std::pair{"load/ascii_lf_1GiB", lf}, std::pair{"load/ascii_crlf_1GiB", crlf},
          std::pair{"load/utf16le_256MiB", utf16}}) {
        benchmark::RegisterBenchmark(name, load, path)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    }
    for (const auto& [name, path] :
         {std::pair{"decode/ascii_lf_1GiB", lf}, std::pair{"decode/ascii_crlf_1GiB", crlf},
          std::pair{"decode/utf16le_256MiB", utf16}}) {
        benchmark::RegisterBenchmark(name, decode_only, path)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    }
    for (const auto& [name, encoding, eol] :
         {std::tuple{"save/utf8_lf_1GiB", encoding::Encoding::Utf8, encoding::Eol::Lf},
          std::tuple{"save/utf8_crlf_1GiB", encoding::Encoding::Utf8, encoding::Eol::Crlf},
          std::tuple{"save/utf16le_crlf_1GiB", encoding::Encoding::Utf16Le, encoding::Eol::Crlf}}) {
        benchmark::RegisterBenchmark(name, save, lf, encoding, eol)
            ->UseManualTime()
            ->Iterations(4)
            ->Unit(benchmark::kMillisecond);
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const fs::path self = platform::executable_path().value_or(argv[0]);
    std::printf("\nResident memory of one load in a fresh process (multiples net of the "
                "baseline):\n");
    std::fflush(stdout);
    for (const fs::path& path : {lf, crlf, utf16}) {
        if (std::system((quoted(self) + " rss " + quoted(path)).c_str()) != 0) {
            std::printf("rss measurement failed for %s\n", path.string().c_str());
        }
    }
    std::printf("\nPeak resident memory of one save of the 1 GiB LF document in a fresh "
                "process, against what it held before:\n");
    std::fflush(stdout);
    for (const char* style : {"Utf8 Lf", "Utf8 Crlf", "Utf16Le Crlf"}) {
        if (std::system((quoted(self) + " save-rss " + quoted(lf) + " " + style).c_str()) != 0) {
            std::printf("rss measurement failed for a save as %s\n", style);
        }
    }
    fs::remove_all(folder);
    return 0;
}
