// Locale-free number reading and writing, checked against the C library in the C locale.

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>

#include "NumberText.h"

namespace sorvanta {
namespace {

std::string Fixed(double value, int width = 8, int precision = 2) {
    std::string out;
    AppendFixed(out, value, width, precision);
    return out;
}

TEST(NumberText, FixedPointMatchesPrintfInTheCLocale) {
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> magnitude(-8.0, 12.0);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::pow(10.0, magnitude(random)) * (i % 2 ? -1.0 : 1.0);
        char expected[400];
        std::snprintf(expected, sizeof expected, "%8.2f", value);
        ASSERT_EQ(Fixed(value), expected) << value;
    }
    EXPECT_EQ(Fixed(1523.0), " 1523.00");
    EXPECT_EQ(Fixed(123456.789), "123456.79");
    EXPECT_EQ(Fixed(-0.001), "   -0.00");
    EXPECT_EQ(Fixed(0.125), "    0.12");  // an exact tie rounds to even, as glibc does
    EXPECT_EQ(Fixed(1e300).size(), 304u);
    EXPECT_EQ(Fixed(std::numeric_limits<double>::infinity()), "     inf");
}

TEST(NumberText, LeadingNumberReadsLikeStrtodForDecimalText) {
    struct Case {
        const char* text;
        double expected;
    };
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
    EXPECT_TRUE(std::signbit(ParseLeadingNumber(std::string_view("-1e-400"))));
    EXPECT_EQ(ParseLeadingNumber(std::u16string_view(u"\u3000 4358.33\u00B0")), 4358.33);
    EXPECT_EQ(ParseLeadingNumber(std::u16string_view(u"\u0661")), 0.0);  // Arabic-Indic digit one

    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> magnitude(-300.0, 300.0);
    for (int i = 0; i < 20000; ++i) {
        char text[64];
        std::snprintf(text, sizeof text, "%.17g", std::pow(10.0, magnitude(random)));
        ASSERT_EQ(ParseLeadingNumber(std::string_view(text)), std::strtod(text, nullptr)) << text;
    }
}

}  // namespace
}  // namespace sorvanta
