/*
 * Tests how a range of positions is cut into consecutive parts, how many parts a given size
 * deserves, and how those parts are run on threads. A bounds vector ties the pieces together: n +
 * 1 ascending positions describe n parts, part k covering bounds[k] up to bounds[k + 1]. The
 * cutting tests feed in rules that forbid certain positions, while the running tests use a
 * recorder that notes the thread and range of each part. The recorder is read without its lock,
 * which relies on run_parts returning only after the parts have finished.
 */
#include "platform/parallel_parts.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace tovrin::platform {
namespace {

// A cut rule from a predicate: the first position at or after `at` where a part may start.
CutAtOrAfter first_allowed(std::size_t end, std::function<bool(std::size_t)> allowed) {
    // Both values are captured by copy, so the rule stays valid after first_allowed returns. If no
    // position is allowed the result is end, and the predicate is never asked about end itself.
    return [end, allowed](std::size_t at) {
        while (at < end && !allowed(at)) {
            ++at;
        }
        return at;
    };
}

// begin and end are counted in units, not bytes: the UTF-16 case has 6 * 211 = 1266 bytes, hence
// 633 positions.
struct Boundary {
    const char* name;
    std::string input;
    // Whether a part may start at the position (0 < position < end).
    std::function<bool(const std::string&, std::size_t)> allowed;
    std::size_t begin = 0;
    // Bytes of the input per position.
    std::size_t unit = 1;
};

bool utf8_or_cr_lf_inside(const std::string& s, std::size_t at) {
    // The top two bits 10 mark a continuation byte: 0x82 gives 0x80, while the lead byte 0xE2
    // gives 0xC0. Reading s[at - 1] requires at > 0.
    const bool continuation = (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80;
    return continuation || (s[at - 1] == '\r' && s[at] == '\n');
}

// Positions count 16-bit units of a little-endian string.
bool inside_utf16_pair(const std::string& s, std::size_t at) {
    const auto unit = [&](std::size_t k) {
        // Bytes 3D D8 give 0x3D | 0xD8 << 8 = 0xD83D. Without the unsigned char casts, a signed
        // char of 0x80 or more would set the upper bits too.
        return static_cast<unsigned>(static_cast<unsigned char>(s[2 * k])) |
               static_cast<unsigned>(static_cast<unsigned char>(s[2 * k + 1])) << 8;
    };
    return unit(at - 1) >= 0xD800 && unit(at - 1) <= 0xDBFF && unit(at) >= 0xDC00 &&
           unit(at) <= 0xDFFF;
}

// Taking a string_view lets a piece contain zero bytes, as the UTF-16 one does, provided its
// length is given explicitly.
std::string repeat(std::string_view piece, std::size_t times) {
    std::string out;
    for (std::size_t k = 0; k < times; ++k) {
        out += piece;
    }
    return out;
}

TEST(PartBounds, CoverTheInputExactlyAndStartOnlyWhereAllowed) {
    const Boundary boundaries[] = {
        {"anywhere", std::string(1000, 'a'), [](const std::string&, std::size_t) { return true; }},
        {"UTF-8 and CR LF", repeat("\r\n\u20ac\U0001F600\r\n\r", 97),
         [](const std::string& s, std::size_t at) { return !utf8_or_cr_lf_inside(s, at); }},
        {"UTF-8 and CR LF after a skipped mark", "\xEF\xBB\xBF" + repeat("\r\n\u00e9", 50),
         [](const std::string& s, std::size_t at) { return !utf8_or_cr_lf_inside(s, at); }, 3},
        // U+1F600 as D83D DE00, then "a".
        {"UTF-16 pairs", repeat(std::string_view("\x3D\xD8\x00\xDE\x61\x00", 6), 211),
         [](const std::string& s, std::size_t at) { return !inside_utf16_pair(s, at); }, 0, 2},
        // Only the very start: every part but the last comes out empty.
        {"nowhere", std::string(40, 'a'), [](const std::string&, std::size_t) { return false; }},
        {"fewer units than parts", "abc", [](const std::string&, std::size_t) { return true; }},
    };
    for (const Boundary& b : boundaries) {
        for (std::size_t parts = 1; parts <= 9; ++parts) {
            SCOPED_TRACE(std::string(b.name) + ", parts " + std::to_string(parts));
            const std::size_t end = b.input.size() / b.unit;
            const auto allowed = [&](std::size_t at) { return b.allowed(b.input, at); };
            const std::vector<std::size_t> bounds =
                part_bounds(b.begin, end, parts, first_allowed(end, allowed));
            ASSERT_EQ(bounds.size(), parts + 1);
            EXPECT_EQ(bounds.front(), b.begin);
            EXPECT_EQ(bounds.back(), end);
            // Equal neighbours pass, since a part may be empty when a cut moves far or there are
            // more parts than units.
            EXPECT_TRUE(std::ranges::is_sorted(bounds));
            for (std::size_t k = 1; k < parts; ++k) {
                // The comparisons with begin and end come first so that the predicate, which looks
                // at the unit before and at the position, is not called at either edge.
                EXPECT_TRUE(bounds[k] == b.begin || bounds[k] == end || allowed(bounds[k]))
                    << "bound " << k << " at " << bounds[k];
            }
        }
    }
}

TEST(PartBounds, EvenSplitsAndCutsThatRunOutOfRange) {
    // Even bounds round down: 10 * 1 / 3 = 3 and 10 * 2 / 3 = 6.
    EXPECT_EQ(part_bounds(0, 10, 3), (std::vector<std::size_t>{0, 3, 6, 10}));
    EXPECT_EQ(part_bounds(5, 9, 4), (std::vector<std::size_t>{5, 6, 7, 8, 9}));
    EXPECT_EQ(part_bounds(0, 2, 4), (std::vector<std::size_t>{0, 0, 1, 1, 2}));
    // A cut past the end ends there; one before the previous bound stays at it.
    EXPECT_EQ(part_bounds(0, 100, 3, [](std::size_t) { return 1000; }),
              (std::vector<std::size_t>{0, 100, 100, 100}));
    // The even positions are 40 and 70. The first moves to 80; the answer 0 for the second lies
    // below that, so it stays at 80.
    EXPECT_EQ(part_bounds(10, 100, 3, [](std::size_t even) { return even == 40 ? 80 : 0; }),
              (std::vector<std::size_t>{10, 80, 80, 100}));
}

TEST(PartCount, OnePartPerMinimumSizeWithinTheMachinesThreads) {
    // hardware_concurrency may return 0 when the count is unknown, so at least one thread is
    // assumed.
    const std::size_t threads = std::min<std::size_t>(
        std::max(1u, std::thread::hardware_concurrency()), max_parallel_parts);
    EXPECT_EQ(parallel_part_count(0, 100), 1u);
    // Only full minimum sizes count: 199 / 100 gives 1, and an empty input still gets one part.
    EXPECT_EQ(parallel_part_count(199, 100), 1u);
    EXPECT_EQ(parallel_part_count(300, 100), std::min<std::size_t>(3, threads));
    EXPECT_EQ(parallel_part_count(std::size_t{1} << 40, 100), threads);
}

// Which thread ran each part, and the range it was given.
struct Record {
    std::mutex mutex;
    std::vector<std::thread::id> thread;
    std::vector<std::vector<std::size_t>> range;

    // A default thread id belongs to no running thread, so it marks a part that has not run yet.
    explicit Record(std::size_t parts) : thread(parts), range(parts) {}

    PartWork work() {
        // The work holds a pointer to this Record, which must outlive the run.
        return [this](std::size_t part, std::size_t first, std::size_t last) {
            const std::scoped_lock lock(mutex);
            EXPECT_EQ(thread[part], std::thread::id()) << "part " << part << " ran twice";
            thread[part] = std::this_thread::get_id();
            range[part] = {first, last};
        };
    }
};

TEST(RunParts, EveryPartRunsOnceWithItsBounds) {
    // Part 1 is empty, 4 to 4, and must still be run.
    const std::vector<std::size_t> bounds{0, 4, 4, 9, 20};
    Record record(4);
    run_parts(bounds, record.work());
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(record.range[k], (std::vector<std::size_t>{bounds[k], bounds[k + 1]}));
    }
    // The caller takes part 0 itself instead of waiting idle.
    EXPECT_EQ(record.thread[0], std::this_thread::get_id());
    for (std::size_t k = 1; k < 4; ++k) {
        EXPECT_NE(record.thread[k], std::this_thread::get_id()) << "part " << k;
    }
}

TEST(RunParts, PartsWhoseThreadCannotStartRunOnTheCallingThread) {
    const std::vector<std::size_t> bounds{0, 1, 2, 3, 4, 5};
    // The return type is spelled out because a body that only throws would deduce void, which
    // would not fit the conditional expression below.
    const auto refuse = [](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    Record none(5);
    run_parts(bounds, none.work(), refuse);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(none.thread[k], std::this_thread::get_id()) << "part " << k;
    }

    // Every second start fails: those parts run here, the others on their own threads.
    int starts = 0;
    Record some(5);
    run_parts(bounds, some.work(), [&](std::function<void()> task) {
        // Part 0 needs no start, so parts 1 to 4 make starts 1 to 4: 1 and 3 succeed, 2 and 4 are
        // refused, leaving parts 2 and 4 to the caller.
        return ++starts % 2 == 0 ? refuse(task) : std::thread(std::move(task));
    });
    EXPECT_EQ(some.thread[0], std::this_thread::get_id());
    EXPECT_NE(some.thread[1], std::this_thread::get_id());
    EXPECT_EQ(some.thread[2], std::this_thread::get_id());
    EXPECT_NE(some.thread[3], std::this_thread::get_id());
    EXPECT_EQ(some.thread[4], std::this_thread::get_id());
}

} // namespace
} // namespace tovrin::platform
