#include "find/required_literal.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && (defined(__x86_64__) || defined(_M_X64))
#include <emmintrin.h>
#define TOVRIN_HAVE_SSE2 1
#else
#define TOVRIN_HAVE_SSE2 0
#endif

namespace tovrin::find {
namespace {

bool is_alnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// Reads a pattern left to right, keeping the longest run of literal characters at the top
// level. Skipping a construct it does not understand only shortens a run, which is always
// sound; reading part of a construct as literal characters never is, so every construct that
// swallows characters is skipped whole.
class LiteralRuns {
public:
    LiteralRuns(std::string_view pattern, bool caseless) : p_(pattern), caseless_(caseless) {}

    // False when the pattern must not be used at all.
    bool read() {
        while (i_ < p_.size()) {
            const char c = p_[i_];
            if (c == '\\') {
                if (!escape()) {
                    return false;
                }
            } else if (c == '[') {
                end_run();
                skip_class();
            } else if (c == '(') {
                if (i_ + 1 < p_.size() && (p_[i_ + 1] == '*' || !plain_group())) {
                    return false;
                }
                end_run();
                ++depth_;
                ++i_;
            } else if (c == ')') {
                end_run();
                depth_ = depth_ > 0 ? depth_ - 1 : 0;
                ++i_;
            } else if (c == '|') {
                if (depth_ == 0) {
                    return false;
                }
                ++i_;
            } else if (c == '*' || c == '?') {
                drop_quantified();
                ++i_;
            } else if (c == '+') {
                end_run();
                ++i_;
            } else if (c == '{') {
                drop_quantified();
                const std::size_t close = p_.find('}', i_);
                if (close == std::string_view::npos) {
                    return false;
                }
                i_ = close + 1;
            } else if (c == '.' || c == '^' || c == '$') {
                end_run();
                ++i_;
            } else {
                literal(c);
                ++i_;
            }
        }
        end_run();
        return true;
    }

    const std::string& best() const { return best_; }

private:
    // "(?:", lookarounds, named and atomic groups and comments leave the rest of the pattern
    // as it was; inline options ("(?i)") and the rest might not.
    bool plain_group() const {
        if (p_[i_ + 1] != '?') {
            return true;
        }
        if (i_ + 2 >= p_.size()) {
            return false;
        }
        const char kind = p_[i_ + 2];
        return kind == ':' || kind == '=' || kind == '!' || kind == '<' || kind == '>' ||
               kind == '|' || kind == '#' || kind == '\'';
    }

    bool escape() {
        if (i_ + 1 >= p_.size()) {
            return false;
        }
        const char next = p_[i_ + 1];
        if (static_cast<unsigned char>(next) >= 0x80) {
            end_run();
            i_ += 2;
            return true;
        }
        if (!is_alnum(next)) {
            literal(next);
            i_ += 2;
            return true;
        }
        // \Q quotes up to \E; \c takes the next character, whatever it is.
        if (next == 'Q' || next == 'c') {
            return false;
        }
        end_run();
        i_ += 2;
        return escape_argument(next);
    }

    // What an escape with an argument takes along: hex or octal digits, a group number, a
    // property letter, or a name or code point in braces, angle brackets or quotes. Other
    // escapes (\b, \d, \s, \w and the like) take nothing.
    bool escape_argument(char letter) {
        const auto take_while = [&](auto&& wanted, std::size_t most) {
            for (std::size_t k = 0; k < most && i_ < p_.size() && wanted(p_[i_]); ++k) {
                ++i_;
            }
        };
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        const auto hex = [&](char c) { return digit(c) || (lower(c) >= 'a' && lower(c) <= 'f'); };
        const bool delimited = i_ < p_.size() && (p_[i_] == '{' || p_[i_] == '<' || p_[i_] == '\'');
        const bool takes_delimited = letter == 'x' || letter == 'o' || letter == 'p' ||
                                     letter == 'P' || letter == 'g' || letter == 'k' ||
                                     letter == 'N';
        if (delimited && takes_delimited) {
            const char close = p_[i_] == '{' ? '}' : p_[i_] == '<' ? '>' : '\'';
            const std::size_t end = p_.find(close, i_ + 1);
            if (end == std::string_view::npos) {
                return false;
            }
            i_ = end + 1;
        } else if (letter == 'x') {
            take_while(hex, 2);
        } else if (digit(letter)) {
            take_while(digit, p_.size());
        } else if (letter == 'p' || letter == 'P') {
            take_while([](char) { return true; }, 1);
        } else if (letter == 'g') {
            take_while([](char c) { return c == '-' || c == '+'; }, 1);
            take_while(digit, p_.size());
        }
        return true;
    }

    // A class, with a ']' first in it (after an optional '^') taken as a member, escapes and
    // POSIX names such as [:alpha:] inside it.
    void skip_class() {
        ++i_;
        if (i_ < p_.size() && p_[i_] == '^') {
            ++i_;
        }
        if (i_ < p_.size() && p_[i_] == ']') {
            ++i_;
        }
        while (i_ < p_.size() && p_[i_] != ']') {
            if (p_[i_] == '\\') {
                i_ += 2;
            } else if (p_[i_] == '[' && i_ + 1 < p_.size() &&
                       (p_[i_ + 1] == ':' || p_[i_ + 1] == '.' || p_[i_ + 1] == '=')) {
                const std::size_t end = p_.find(std::string{p_[i_ + 1], ']'}, i_ + 2);
                i_ = end == std::string_view::npos ? p_.size() : end + 2;
            } else {
                ++i_;
            }
        }
        ++i_;
        last_was_literal_ = false;
    }

    void literal(char c) {
        const bool plain = static_cast<unsigned char>(c) < 0x80 && (c >= ' ' || c == '\t');
        // In caseless Unicode matching 'k' also matches the Kelvin sign and 's' the long s.
        const bool folds_outside_ascii = caseless_ && (lower(c) == 'k' || lower(c) == 's');
        if (depth_ > 0 || !plain || folds_outside_ascii) {
            end_run();
            return;
        }
        run_ += c;
        last_was_literal_ = true;
    }

    // A quantifier that allows none of its atom: a literal atom leaves the run.
    void drop_quantified() {
        if (last_was_literal_ && !run_.empty()) {
            run_.pop_back();
        }
        end_run();
    }

    void end_run() {
        if (run_.size() > best_.size()) {
            best_ = run_;
        }
        run_.clear();
        last_was_literal_ = false;
    }

    std::string_view p_;
    bool caseless_;
    std::size_t i_ = 0;
    std::size_t depth_ = 0;
    std::string run_;
    std::string best_;
    bool last_was_literal_ = false;
};

bool equal_at(const RequiredLiteral& literal, const char* at) {
    if (!literal.caseless) {
        return std::memcmp(at, literal.text.data(), literal.text.size()) == 0;
    }
    for (std::size_t k = 0; k < literal.text.size(); ++k) {
        if (lower(at[k]) != lower(literal.text[k])) {
            return false;
        }
    }
    return true;
}

// The candidate starts before `to` one at a time, from the last, by plain comparison.
std::optional<std::size_t> last_by_bytes(const RequiredLiteral& literal, std::string_view subject,
                                         std::size_t to) {
    for (std::size_t at = to; at-- > 0;) {
        if (equal_at(literal, subject.data() + at)) {
            return at;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<RequiredLiteral> required_literal(std::string_view pattern, bool match_case,
                                                std::size_t min_length) {
    LiteralRuns runs(pattern, !match_case);
    if (!runs.read() || runs.best().size() < std::max<std::size_t>(min_length, 1)) {
        return std::nullopt;
    }
    return RequiredLiteral{runs.best(), !match_case};
}

std::optional<std::size_t> last_occurrence(const RequiredLiteral& literal,
                                           std::string_view subject) {
    const std::size_t n = literal.text.size();
    if (n == 0 || subject.size() < n) {
        return std::nullopt;
    }
    // Candidate starts are 0 ..= subject.size() - n.
    std::size_t end = subject.size() - n + 1;
#if TOVRIN_HAVE_SSE2
    // Both the first and the last character of the literal must be in place (letters of a
    // caseless literal compared with the case bit set); only those starts are compared whole.
    const char first = literal.text.front();
    const char last = literal.text.back();
    const auto folded = [&](char c) { return literal.caseless && is_letter(c); };
    const __m128i first_bit = _mm_set1_epi8(folded(first) ? 0x20 : 0);
    const __m128i last_bit = _mm_set1_epi8(folded(last) ? 0x20 : 0);
    const __m128i first_want = _mm_set1_epi8(folded(first) ? lower(first) : first);
    const __m128i last_want = _mm_set1_epi8(folded(last) ? lower(last) : last);
    const auto* bytes = reinterpret_cast<const unsigned char*>(subject.data());
    while (end >= 16) {
        const std::size_t at = end - 16;
        const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at + n - 1));
        const __m128i both =
            _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(heads, first_bit), first_want),
                          _mm_cmpeq_epi8(_mm_or_si128(tails, last_bit), last_want));
        auto mask = static_cast<std::uint32_t>(_mm_movemask_epi8(both));
        while (mask != 0) {
            const int top = 31 - std::countl_zero(mask);
            if (equal_at(literal, subject.data() + at + static_cast<std::size_t>(top))) {
                return at + static_cast<std::size_t>(top);
            }
            mask &= ~(1u << top);
        }
        end = at;
    }
#endif
    return last_by_bytes(literal, subject, end);
}

} // namespace tovrin::find
