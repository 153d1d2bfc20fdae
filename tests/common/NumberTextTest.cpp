/*
 * Checks Number_To_Text, Number_To_Bare_Text and Text_To_Number, and that both directions are
 * unchanged under a French C locale. Text keeps a blank before non-negative values, drops the zero
 * before the point and switches to exponent form past its digit range; reading takes either a
 * point or a comma.
 */
#include <gtest/gtest.h>

#include "common/NumberText.h"
#include "support/ScopedLocale.h"

namespace kelvo {
namespace {

TEST(NumberText, FormatsLikeTheCaptions)
{
    // A blank leads a non-negative integer, in the place a minus would take.
    EXPECT_EQ(Number_To_Text(int16_t{12}), " 12");
    EXPECT_EQ(Number_To_Text(int16_t{0}), " 0");
    EXPECT_EQ(Number_To_Text(int16_t{-7}), "-7");
    EXPECT_EQ(Number_To_Text(int32_t{-2147483647 - 1}), "-2147483648");
    EXPECT_EQ(Number_To_Text(int32_t{180000}), " 180000");

    const struct {
        double value;
        const char* text;
    } doubles[] = {
        {0.25, " .25"},
        {-0.5, "-.5"},
        {12, " 12"},
        {59 * 30 / 1000.0, " 1.77"},
        {0.0, " 0"},
        {-0.0, " 0"},
        {100, " 100"},
        {1.0 / 3, " .333333333333333"},
        {2.0 / 3, " .666666666666667"},
        {-1.5, "-1.5"},
        {1e15, " 1E+15"},
        {123456789012345.0, " 123456789012345"},
        {0.0001, " .0001"},
        {0.00001, " 1E-05"},
        {-2.5e-7, "-2.5E-07"},
        {0.999999999999999999, " 1"},
    };
    // Doubles keep 15 significant digits, so 1/3 ends in 3 and 2/3 rounds up to 7. A 15-digit
    // whole number stays plain, while 1e15 and 0.00001 turn to exponent form with a two-digit
    // exponent. Negative zero prints as " 0".
    for (const auto& c : doubles)
        EXPECT_EQ(Number_To_Text(c.value), c.text) << c.value;

    const struct {
        float value;
        const char* text;
    } floats[] = {
        {1.0f / 3, " .3333333"}, {0.35f, " .35"},       {-0.05f, "-.05"}, {10, " 10"},      {70, " 70"}, {-70, "-70"},
        {1e7f, " 1E+07"},        {9999999, " 9999999"}, {1.1f, " 1.1"},   {27.5f, " 27.5"},
    };
    // Floats keep 7 significant digits: 1/3 gives seven 3s, 9999999 stays plain and 1e7 goes to
    // exponent form.
    for (const auto& c : floats)
        EXPECT_EQ(Number_To_Text(c.value), c.text) << c.value;
}

// In a sentence or a cell the blank in front of a value goes; the sign stays.
TEST(NumberText, BareTextLeavesOutTheBlankOnly)
{
    EXPECT_EQ(Number_To_Bare_Text(int16_t{12}), "12");
    EXPECT_EQ(Number_To_Bare_Text(int32_t{-3}), "-3");
    EXPECT_EQ(Number_To_Bare_Text(0.35f), ".35");
    EXPECT_EQ(Number_To_Bare_Text(-0.05), "-.05");
    EXPECT_EQ(Number_To_Bare_Text(0.0), "0");
}

// A French desktop's locale writes "10,00000" through printf and reads
// " 10.5" as 10 through strtod; neither may reach a caption or the settings.
TEST(NumberText, IgnoresTheDesktopsDecimalComma)
{
    testing_support::ScopedLocale french(testing_support::FrenchLocale);
    ASSERT_TRUE(french.Active()) << testing_support::FrenchLocale << " is missing: run scripts/install-deps.sh";
    // Confirms the locale really switched before anything below relies on it.
    ASSERT_EQ(std::string(localeconv()->decimal_point), ",");

    EXPECT_EQ(Number_To_Text(10.0f), " 10");
    EXPECT_EQ(Number_To_Text(0.312f), " .312");
    EXPECT_EQ(Number_To_Text(-2.5e-7), "-2.5E-07");
    EXPECT_EQ(Number_To_Text(1.0 / 3), " .333333333333333");
    EXPECT_EQ(Text_To_Number(" 10.5"), 10.5);
    // Under this locale a comma is still taken as the decimal point.
    EXPECT_EQ(Text_To_Number(" 7,00000"), 7.0);
}

TEST(NumberText, ReadsWhatItAndOlderBuildsWrote)
{
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {" 10", 10},
        {"10", 10},
        {"\t 2 ", 2},
        {"-7", -7},
        {"+3", 3},
        {" .25", 0.25},
        {"-.5", -0.5},
        {" 1E+15", 1e15},
        {"-2.5E-07", -2.5e-7},
        {" 7,00000", 7},
        {" 10,5", 10.5},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"abc", std::nullopt},
        {"10abc", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1.5,0", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e999", std::nullopt},
        {"0x10", std::nullopt},
    };
    // Surrounding blanks and one leading plus are accepted. A second separator, trailing letters,
    // infinities, NaN, hexadecimal and out-of-range values all give nullopt.
    for (const auto& c : cases)
        EXPECT_EQ(Text_To_Number(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace kelvo
