// Differential test: random edits and queries on the rope and on a UTF-32 model.

#include "text/text_buffer.h"
#include "text_model.h"

#include <gtest/gtest.h>
#include <random>
#include <utility>
#include <vector>

namespace tovrin::text {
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

// Removals that start and end at leaf edges, give or take two characters, or at the next
// seam after one (just past a CR, just before an LF), and span up to several leaves. They
// leave short leaves behind that the tree merges with their neighbours, often where a CR at
// the end of one meets an LF at the start of the next.
void remove_at_leaf_edges(RandomEdits& random, TextBuffer& rope, std::u32string& model) {
    std::vector<std::uint64_t> edges = testing::chunk_boundaries(rope);
    edges.insert(edges.begin(), 0);
    const std::uint64_t size = model.size();
    const auto near_edge = [&](std::size_t k) {
        const std::uint64_t edge = edges[std::min(k, edges.size() - 1)];
        return std::min<std::uint64_t>(edge + random.pick(5) - std::min<std::uint64_t>(edge, 2),
                                       size);
    };
    const auto next_seam = [&](std::uint64_t from, char32_t c, std::uint64_t past) {
        const std::size_t at = model.find(c, from);
        return random.pick(2) == 0 || at == std::u32string::npos ? from : at + past;
    };
    const std::size_t first = random.pick(edges.size());
    const std::uint64_t start = next_seam(near_edge(first), U'\r', 1);
    const std::uint64_t end = next_seam(
        random.pick(2) == 0 ? near_edge(first + 1 + random.pick(4))
                            : std::min<std::uint64_t>(start + random.pick(4 * 4096), size),
        U'\n', 0);
    rope.remove(CharIndex(start), CharIndex(end));
    if (start < end) {
        model.erase(start, end - start);
    }
}

// Removals at leaf edges on a text kept at no less than min_size characters by inserts.
void run_edge_removals(std::uint32_t seed, std::size_t initial_pieces, std::size_t min_size,
                       int operations, int check_every) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomEdits random(seed);
    std::u32string model = random.random_text(initial_pieces);
    TextBuffer rope(to_utf8(model));
    for (int op = 0; op < operations; ++op) {
        SCOPED_TRACE("operation " + std::to_string(op));
        if (model.size() < min_size) {
            random_insert(random, rope, model, random.pick(model.size() + 1), min_size / 3);
        }
        remove_at_leaf_edges(random, rope, model);
        if (op % check_every == 0) {
            ASSERT_NO_FATAL_FAILURE(testing::expect_matches(rope, model));
        }
    }
    testing::expect_matches(rope, model);
}

TEST(TextBufferRandom, RemovalsAtLeafEdgesAndSeams) {
    for (std::uint32_t seed = 300; seed < 340; ++seed) {
        ASSERT_NO_FATAL_FAILURE(run_edge_removals(seed, 6000, 8000, 120, 1));
    }
}

// Over a hundred leaves: the merges happen in branches below the root, whose counts in
// their parents must follow.
TEST(TextBufferRandom, RemovalsAtLeafEdgesAndSeamsBelowTheRoot) {
    for (std::uint32_t seed = 400; seed < 404; ++seed) {
        ASSERT_NO_FATAL_FAILURE(run_edge_removals(seed, 60000, 300000, 300, 10));
    }
}

} // namespace
} // namespace tovrin::text
