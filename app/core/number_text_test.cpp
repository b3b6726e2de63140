// Locale-free number reading and writing, checked against the C library in the C locale.

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

#include "NumberText.h"

namespace sorvanta {
namespace {

// Starts from an empty string, so the result is only the field that AppendFixed appends. The
// default width and precision are those of the "%8.2f" used for comparison below.
std::string Fixed(double value, int width = 8, int precision = 2) {
    std::string out;
    AppendFixed(out, value, width, precision);
    return out;
}

TEST(NumberText, FixedPointMatchesPrintfInTheCLocale) {
    // snprintf writes the decimal point of the current locale, so the comparison holds only in the
    // C locale. The null argument asks for the locale without changing it.
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    std::mt19937_64 random(7);
    // The exponent is drawn, not the value, so sizes spread evenly from 1e-8, which prints as
    // zero, to 1e12, which overflows the width. Odd rounds are negative.
    std::uniform_real_distribution<double> magnitude(-8.0, 12.0);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::pow(10.0, magnitude(random)) * (i % 2 ? -1.0 : 1.0);
        char expected[400];
        std::snprintf(expected, sizeof expected, "%8.2f", value);
        ASSERT_EQ(Fixed(value), expected) << value;
    }
    EXPECT_EQ(Fixed(1523.0), " 1523.00");
    // The width is a minimum: this text has nine characters and is not cut to eight.
    EXPECT_EQ(Fixed(123456.789), "123456.79");
    // A negative value that rounds to zero keeps its sign: three blanks and five characters fill
    // the width of 8.
    EXPECT_EQ(Fixed(-0.001), "   -0.00");
    EXPECT_EQ(Fixed(0.125), "    0.12");  // an exact tie rounds to even, as glibc does
    // 301 digits before the point, the point and two decimals make 304.
    EXPECT_EQ(Fixed(1e300).size(), 304u);
    EXPECT_EQ(Fixed(std::numeric_limits<double>::infinity()), "     inf");
}

TEST(NumberText, LeadingNumberReadsLikeStrtodForDecimalText) {
    struct Case {
        const char* text;
        double expected;
    };
    // Reading stops at the first character that cannot continue the number: "1e+" has no exponent
    // digits and gives 1, "0x1p3" stops at the x and gives 0. Text without a number gives 0. Too
    // large a value gives a signed HUGE_VAL; "0.0001e-320" is 1e-324, less than half the smallest
    // subnormal, and gives 0.
    const Case cases[] = {
        {"  339.42", 339.42},  {"1.5", 1.5},        {"-2.5e3x", -2500.0}, {"+7", 7.0},
        {".5", 0.5},           {"5.", 5.0},         {"1e", 1.0},          {"1e+", 1.0},
        {"2E-2", 0.02},        {"\t 12abc", 12.0},  {"abc", 0.0},         {"", 0.0},
        {".", 0.0},            {"-", 0.0},          {"1,5", 1.0},         {"0x1p3", 0.0},
        {"inf", 0.0},          {"nan", 0.0},        {"1e400", HUGE_VAL},  {"-1e400", -HUGE_VAL},
        {"1e-400", 0.0},       {"0.0001e-320", 0.0}, {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseLeadingNumber(std::string_view(c.text)), c.expected) << c.text;
    }
    // Zero and minus zero compare equal, so the sign of an underflow needs its own check.
    EXPECT_TRUE(std::signbit(ParseLeadingNumber(std::string_view("-1e-400"))));
    // The UTF-16 overload skips the ideographic space too and ends at the degree sign.
    EXPECT_EQ(ParseLeadingNumber(std::u16string_view(u"\u3000 4358.33\u00B0")), 4358.33);
    EXPECT_EQ(ParseLeadingNumber(std::u16string_view(u"\u0661")), 0.0);  // Arabic-Indic digit one

    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> magnitude(-300.0, 300.0);
    for (int i = 0; i < 20000; ++i) {
        char text[64];
        // Seventeen significant digits identify a double, so the comparison with strtod can be
        // exact.
        std::snprintf(text, sizeof text, "%.17g", std::pow(10.0, magnitude(random)));
        ASSERT_EQ(ParseLeadingNumber(std::string_view(text)), std::strtod(text, nullptr)) << text;
    }
}

// The C conversion (strtod in the C locale) reads hexadecimal numbers and the words for the
// infinities and not-a-number too.
TEST(NumberText, CNumberReadsAsTheCConversionDoes) {
    const double inf = HUGE_VAL;
    struct Case {
        const char* text;
        double expected;
    };
    // After "0x" an e is a digit, so "0x1e3" is 483, not 1000; only p starts an exponent. A prefix
    // without digits gives the 0 before the x. "0x0.0000001p-1070" is 2 to the power -1098, under
    // the subnormal range, and gives 0. "infinite" is read as far as "inf".
    const Case cases[] = {
        {"0x10", 16.0},         {"0X1A", 26.0},        {" -0x10", -16.0},     {"+0x.8", 0.5},
        {"0x1.8p1", 3.0},       {"0x1P-2", 0.25},      {"0x10p", 16.0},       {"0x1p+", 1.0},
        {"0x", 0.0},            {"0xg", 0.0},          {"0x.", 0.0},          {"0x1e3", 0x1e3},
        {"0x1p99999", inf},     {"-0x1p99999", -inf},  {"0x1p-99999", 0.0},   {"0x0.0000001p-1070", 0.0},
        {"4358.33", 4358.33},   {"  -2.5e3x", -2500.0}, {"1e400", inf},        {"abc", 0.0},
        {"", 0.0},              {"inf", inf},          {"-INF", -inf},        {" +Infinity", inf},
        {"infinite", inf},      {"in", 0.0},           {"1,5", 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseLeadingCNumber(std::string_view(c.text)), c.expected) << c.text;
#ifndef _WIN32  // the C library of the Windows builds is no reference for hexadecimal text
        EXPECT_EQ(std::strtod(c.text, nullptr), c.expected) << c.text << " (the C library)";
#endif
    }
    // Not-a-number is unequal even to itself, so these texts cannot stand in the table above.
    for (const char* text : {"nan", "NaN", "-nan", "nan(0x1)", "  NAN()"}) {
        EXPECT_TRUE(std::isnan(ParseLeadingCNumber(std::string_view(text)))) << text;
    }
    EXPECT_EQ(ParseLeadingCNumber(std::u16string_view(u"\u3000 0x10\u00B0")), 16.0);

    // Every double comes back from its hexadecimal text, subnormal ones included.
    std::mt19937_64 random(13);
    for (int i = 0; i < 20000; ++i) {
        double value = 0.0;
        // Any sign and fraction, any exponent but the one of the infinities and not-a-number.
        const std::uint64_t bits = (random() & ~(std::uint64_t{0x7FF} << 52)) | ((random() % 0x7FF) << 52);
        // Copying the bytes turns the bit pattern into a double without breaking the aliasing
        // rules.
        std::memcpy(&value, &bits, sizeof value);
        char text[64] = "0x";
        // to_chars writes no "0x", so its output goes behind the prefix already in the buffer,
        // with one byte kept for the terminator. The absolute value is written because a minus
        // sign would land after the prefix.
        const auto end = std::to_chars(text + 2, text + sizeof text - 1, std::fabs(value), std::chars_format::hex).ptr;
        *end = '\0';
        ASSERT_EQ(ParseLeadingCNumber(std::string_view(text)), std::fabs(value)) << text;
    }
}

TEST(NumberText, NonFiniteWordsAreTold) {
    // Blanks and one sign may stand before the word, in either letter case, and text may follow
    // it.
    for (const char* text : {"inf", " -INF", "+Infinity", "nan", "\tNaN(1)", "-nan"}) {
        EXPECT_TRUE(StartsWithNonFiniteWord(text)) << text;
    }
    // A blank between sign and word, or a digit before the word, rules it out. "1e400" reads as
    // infinity but is no word.
    for (const char* text : {"", "in", "na", "1inf", "- inf", "0x1", "x nan", "1e400"}) {
        EXPECT_FALSE(StartsWithNonFiniteWord(text)) << text;
    }
}

}  // namespace
}  // namespace sorvanta
