#include "text/unicode.h"

#include <gtest/gtest.h>

namespace tovrin::text::unicode {
namespace {

struct CaseCase {
    const char* input;
    const char* upper;
    const char* lower;
};

// Full mappings that change the length, final sigma in and around words, and text without
// cased letters.
constexpr CaseCase case_cases[] = {
    {"stra\u00dfe", "STRASSE", "stra\u00dfe"},
    {"\u0130stanbul", "\u0130STANBUL", "i\u0307stanbul"},
    {"\u039f\u0394\u039f\u03a3", "\u039f\u0394\u039f\u03a3", "\u03bf\u03b4\u03bf\u03c2"},
    {"\u039f\u0394\u039f\u03a3 \u039f\u0394\u039f\u03a3.",
     "\u039f\u0394\u039f\u03a3 \u039f\u0394\u039f\u03a3.",
     "\u03bf\u03b4\u03bf\u03c2 \u03bf\u03b4\u03bf\u03c2."},
    // A sigma standing alone, or followed by a letter, is not final.
    {"\u03a3", "\u03a3", "\u03c3"},
    {"\u03a3\u0391", "\u03a3\u0391", "\u03c3\u03b1"},
    // Case-ignorable characters (an apostrophe, a combining accent) are skipped.
    {"\u0391'\u03a3'", "\u0391'\u03a3'", "\u03b1'\u03c2'"},
    {"\u0391\u03a3\u0301\u0392", "\u0391\u03a3\u0301\u0392", "\u03b1\u03c3\u0301\u03b2"},
    {"\ufb03", "FFI", "\ufb03"},
    {"\u0149", "\u02bcN", "\u0149"},
    {"Hello, World 123", "HELLO, WORLD 123", "hello, world 123"},
    {"\u00c9t\u00e9 \u0434\u0430", "\u00c9T\u00c9 \u0414\u0410", "\u00e9t\u00e9 \u0434\u0430"},
    {"\U00010428\U00010400", "\U00010400\U00010400", "\U00010428\U00010428"},
    {"", "", ""},
};

TEST(UnicodeCase, FullMappingsAndFinalSigma) {
    for (const CaseCase& c : case_cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(to_upper(c.input), c.upper);
        EXPECT_EQ(to_lower(c.input), c.lower);
    }
}

TEST(UnicodeCase, SingleCharacterMappings) {
    EXPECT_EQ(to_upper_full(U'\u00df'), U"SS");
    EXPECT_EQ(to_lower_full(U'\u0130'), U"i\u0307");
    EXPECT_EQ(to_upper_full(U'a'), U"A");
    EXPECT_EQ(to_lower_full(U'\u1e9e'), U"\u00df");
    EXPECT_EQ(to_upper_full(U'1'), U"1");
}

TEST(UnicodeCase, MappingIsIterableAsATemporary) {
    std::u32string upper;
    for (char32_t c : to_upper_full(U'\ufb03')) {
        upper.push_back(c);
    }
    EXPECT_EQ(upper, U"FFI");
}

struct PropertyCase {
    char32_t c;
    bool alphabetic, numeric, white_space, cased, case_ignorable;
};

constexpr PropertyCase property_cases[] = {
    {U'a', true, false, false, true, false},
    {U'7', false, true, false, false, false},
    {U' ', false, false, true, false, false},
    {U'\u00a0', false, false, true, false, false},
    {U'\u3000', false, false, true, false, false},
    {U'\u0661', false, true, false, false, false}, // Arabic-Indic digit one, Nd
    {U'\u2167', true, true, false, true, false},   // Roman numeral eight, Nl
    {U'\u00bd', false, true, false, false, false}, // vulgar fraction one half, No
    {U'\u4e00', true, false, false, false, false}, // CJK ideograph, from a range
    {U'\u0301', false, false, false, false, true}, // combining acute accent
    {U'\'', false, false, false, false, true},
    {U'\u02b0', true, false, false, true, true}, // modifier letter small h
    {U'\U0001F600', false, false, false, false, false},
    {U'_', false, false, false, false, false},
};

TEST(UnicodeProperties, Table) {
    for (const PropertyCase& p : property_cases) {
        SCOPED_TRACE(static_cast<std::uint32_t>(p.c));
        EXPECT_EQ(is_alphabetic(p.c), p.alphabetic);
        EXPECT_EQ(is_numeric(p.c), p.numeric);
        EXPECT_EQ(is_white_space(p.c), p.white_space);
        EXPECT_EQ(is_cased(p.c), p.cased);
        EXPECT_EQ(is_case_ignorable(p.c), p.case_ignorable);
    }
}

TEST(UnicodeProperties, CombiningAreMarksThatTakeNoRoomAndTheJoiner) {
    const struct {
        char32_t c;
        bool combining;
    } cases[] = {
        {U'\u0301', true},                          // combining acute accent, Mn
        {U'\u20DD', true},                          // combining enclosing circle, Me
        {U'\uFE0F', true},                          // variation selector 16
        {U'\U000E0100', true},                      // variation selector 17, beyond the BMP
        {U'\u200D', true},                          // zero width joiner
        {U'\u093F', false},                         // Devanagari vowel sign i, Mc: takes room
        {U'\u200C', false},                         // zero width non-joiner
        {U'\U0001F3FD', false},                     // emoji skin tone, Sk
        {U'e', false},          {U'\u00B4', false}, // the spacing acute accent
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_combining(c.c), c.combining) << std::hex << static_cast<std::uint32_t>(c.c);
    }
}

} // namespace
} // namespace tovrin::text::unicode
