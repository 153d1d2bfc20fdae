/*
 * Checks French_Number, French_Signed and Step_Places: values written with a decimal comma and a
 * fixed count of places for each Quantity, grouped with no-break spaces, a true minus sign, and a
 * dash when there is no number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/FrenchNumber.h"

namespace kelvo {
namespace {

TEST(FrenchNumber, WritesEachQuantityWithItsOwnPlaces)
{
    const struct {
        double value;
        Quantity quantity;
        const char* text;
    } cases[] = {
        {0.916f, Quantity::SpeedIndex, "0,916"},
        {0.12f, Quantity::SpeedIndex, "0,120"},  // the same places whatever the value
        {1, Quantity::SpeedIndex, "1,000"},
        {12.3, Quantity::PrecisionIndex, "12,3"},
        {12, Quantity::PrecisionIndex, "12,0"},
        {1156.5, Quantity::PrecisionIndex, "1156,5"},
        {412.4, Quantity::Milliseconds, "412"},
        {56839, Quantity::Milliseconds, "56\u00a0839"},  // five digits and more are grouped
        {1000, Quantity::Milliseconds, "1000"},
        {1234567, Quantity::Milliseconds, "1\u00a0234\u00a0567"},
        {-5.4, Quantity::Percent, "\u22125"},
        {-0.4, Quantity::Percent, "0"},  // no sign on a value that rounds to 0
        {2000 / 1000.0, Quantity::StepSeconds, "2,0"},
        {1.87, Quantity::StepSeconds, "1,9"},
        {10, Quantity::Sensitivity, "10"},
        {34, Quantity::Count, "34"},
    };
    // From the cases, SpeedIndex keeps 3 places, PrecisionIndex and StepSeconds keep 1, and
    // Milliseconds, Percent, Sensitivity and Count keep none; 1000 is written plain while 56839 is
    // grouped.
    for (const auto& c : cases)
        EXPECT_EQ(French_Number(c.value, c.quantity), c.text) << c.value;
}

TEST(FrenchNumber, SignedAlwaysSaysWhichWay)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{21.4, "+21"}, {-5.5, "\u22126"}, {0.3, "0"}, {-0.3, "0"}, {0, "0"}};
    // Halves round away from zero, so −5.5 gives −6, and a value that rounds to zero gets no sign
    // in either direction.
    for (const auto& c : cases)
        EXPECT_EQ(French_Signed(c.value, Quantity::Percent), c.text) << c.value;
    EXPECT_EQ(French_Signed(-0.0004, Quantity::SpeedIndex), "0,000");
    EXPECT_EQ(French_Signed(0.05, Quantity::PrecisionIndex), "+0,1");
}

TEST(FrenchNumber, NoNumberIsADash)
{
    // NaN and infinity both give an em dash.
    EXPECT_EQ(French_Number(std::nan(""), Quantity::Milliseconds), "\u2014");
    EXPECT_EQ(French_Signed(std::numeric_limits<double>::infinity(), Quantity::Percent), "\u2014");
}

TEST(FrenchNumber, AxisPlacesShowEveryLabelOfTheStep)
{
    const struct {
        double step;
        int places;
    } cases[] = {{100, 0}, {5, 0}, {1, 0}, {0.5, 1}, {0.2, 1}, {0.1, 1}, {0.05, 2}, {0.001, 3}, {0, 0}};
    // A step of 0.05 needs 2 places so that neighbouring labels such as 0.05 and 0.10 differ; a
    // step of 0 gives 0 places.
    for (const auto& c : cases)
        EXPECT_EQ(Step_Places(c.step), c.places) << c.step;
}

}  // namespace
}  // namespace kelvo
