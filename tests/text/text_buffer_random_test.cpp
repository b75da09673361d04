// Differential test: random edits and queries on the rope and on a UTF-32 model.

#include "text/text_buffer.h"
#include "text_model.h"

#include <gtest/gtest.h>
#include <random>
#include <utility>
#include <vector>

namespace tovrin {
namespace {

using testing::break_ends;
using testing::to_utf32;
using testing::to_utf8;

// Pieces of 1 to 4 bytes and every kind of line break, CR and LF apart so that edits make
// and break CR LF pairs.
constexpr std::u32string_view pieces[] = {
    U"a",    U"b",  U"xyz", U"\u00e9", U"\u20ac", U"\U0001F600", U"\n",   U"\r",
    U"\r\n", U"\v", U"\f",  U"\u0085", U"\u2028", U"\u2029",     U"\r\r", U"\n\n",
};

class RandomEdits {
public:
    explicit RandomEdits(std::uint32_t seed) : rng_(seed) {}

    std::u32string random_text(std::size_t max_pieces) {
        std::u32string out;
        const std::size_t n = pick(max_pieces + 1);
        for (std::size_t i = 0; i < n; ++i) {
            out += pieces[pick(std::size(pieces))];
            if (pick(4) == 0) {
                out += U"plain ascii run of text ";
            }
        }
        return out;
    }

    std::size_t pick(std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(rng_);
    }

    // Mostly short ranges, sometimes long ones that take whole leaves and subtrees out.
    std::size_t span(std::size_t text_size) { return pick(pick(8) == 0 ? text_size + 1 : 40); }

private:
    std::mt19937 rng_;
};

void random_insert(RandomEdits& random, TextBuffer& rope, std::u32string& model, std::size_t pos,
                   std::size_t max_pieces) {
    const std::u32string text = random.random_text(max_pieces);
    rope.insert(CharIndex(pos), to_utf8(text));
    model.insert(std::min(pos, model.size()), text);
}

void random_remove(RandomEdits& random, TextBuffer& rope, std::u32string& model, std::size_t pos) {
    const std::size_t n = model.size();
    const std::size_t end = pos + random.span(n);
    rope.remove(CharIndex(pos), CharIndex(end));
    if (pos < n) {
        model.erase(pos, std::min(end, n) - pos);
    }
}

void run_random_edits(std::uint32_t seed, std::size_t initial_pieces, int operations,
                      std::size_t max_insert_pieces) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomEdits random(seed);
    std::u32string model = random.random_text(initial_pieces);
    TextBuffer rope(to_utf8(model));
    testing::expect_matches(rope, model);
    for (int op = 0; op < operations; ++op) {
        SCOPED_TRACE("operation " + std::to_string(op));
        const std::size_t n = model.size();
        std::size_t pos = random.pick(n + 2);
        if (random.pick(3) == 0) {
            const auto boundaries = testing::chunk_boundaries(rope);
            pos = boundaries.empty() ? 0 : boundaries[random.pick(boundaries.size())];
            pos -= std::min<std::size_t>(pos, random.pick(3));
        }
        switch (random.pick(10)) {
        case 0:
        case 1:
        case 2:
            random_insert(random, rope, model, pos, max_insert_pieces);
            break;
        case 3:
        case 4:
            random_remove(random, rope, model, pos);
            break;
        case 5: {
            const std::size_t end = pos + random.span(n);
            const std::size_t from = std::min(pos, n);
            ASSERT_EQ(rope.slice(CharIndex(pos), CharIndex(end)),
                      to_utf8(model.substr(from, std::min(end, n) - from)));
            break;
        }
        case 6:
            if (n > 0) {
                ASSERT_EQ(rope.char_at(CharIndex(pos % n)), model[pos % n]);
            }
            break;
        case 7:
            ASSERT_EQ(rope.line_of(CharIndex(pos)),
                      testing::model_line_of(break_ends(model), std::min(pos, n)));
            break;
        case 8: {
            const auto ends = break_ends(model);
            const std::uint64_t line = random.pick(ends.size() + 3);
            ASSERT_EQ(rope.line_start(LineIndex(line)), testing::model_line_start(ends, line));
            break;
        }
        default:
            if (random.pick(20) == 0) {
                rope = TextBuffer(to_utf8(model));
            }
            break;
        }
        if (op % 50 == 0) {
            testing::expect_matches(rope, model);
        }
    }
    testing::expect_matches(rope, model);
}

TEST(TextBufferRandom, SmallTextsWithManyBreakKinds) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        run_random_edits(seed, 30, 400, 6);
    }
}

// Several hundred leaves, so edits split and merge leaves and branches on three levels.
TEST(TextBufferRandom, TextsOfSeveralTreeLevels) {
    for (std::uint32_t seed = 100; seed < 104; ++seed) {
        run_random_edits(seed, 60000, 3000, 400);
    }
}

// Copies share leaves and the block a rope was built from: a removal may shrink a slice of
// that block in place only while no other copy refers to it, and an insert that splits a
// slice leaves the other copies' view of it as it was.
TEST(TextBufferRandom, CopiesEditedInTurnStayIndependent) {
    for (std::uint32_t seed = 200; seed < 206; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomEdits random(seed);
        const std::u32string initial = random.random_text(4000);
        std::vector<std::pair<TextBuffer, std::u32string>> versions;
        versions.emplace_back(TextBuffer(to_utf8(initial)), initial);
        for (int op = 0; op < 800; ++op) {
            const std::size_t k = random.pick(versions.size());
            if (random.pick(12) == 0) {
                std::pair copy = versions[k];
                versions.push_back(std::move(copy));
                continue;
            }
            auto& [rope, model] = versions[k];
            const std::size_t pos = random.pick(model.size() + 1);
            if (random.pick(2) == 0) {
                random_insert(random, rope, model, pos, 3);
            } else {
                random_remove(random, rope, model, pos);
            }
        }
        for (const auto& [rope, model] : versions) {
            testing::expect_matches(rope, model);
        }
    }
}

} // namespace
} // namespace tovrin
