// The texts of the options dialog and its "Réglages".
#include <gtest/gtest.h>

#include "commands/OptionFormTexts.h"

namespace kelvo {
namespace {

TEST(ReglagesTexts, AxesQuantitiesAndTravels)
{
    // Axes are numbered from 1. A name is added in brackets only when it is present and not empty;
    // null and "" both give the bare entry.
    EXPECT_EQ(Axis_Entry(0, ""), "Axe 1");
    EXPECT_EQ(Axis_Entry(5, nullptr), "Axe 6");
    EXPECT_EQ(Axis_Entry(1, "stick gauche Y"), "Axe 2 (stick gauche Y)");
    EXPECT_EQ(Quantity_Caption(1, QuantityX), "Inclinaison (gauche / droite)");
    EXPECT_EQ(Quantity_Caption(1, QuantityY), "Hauteur (avant / arrière)");
    EXPECT_EQ(Quantity_Caption(2, QuantityY), "Hauteur (avant / arrière)");
    EXPECT_EQ(Quantity_Caption(3, QuantityX), "Position (gauche / droite)");
    // An empty setting means the stick's own travel; otherwise the last two fields are shown as
    // the bounds.
    EXPECT_EQ(Travel_Text({}), "Course\u00a0: celle de la manette");
    EXPECT_EQ(Travel_Text({5, false, 0, 1200, 64000}), "Course\u00a0: 1200 à 64000");
    // The percentage keeps a leading space.
    EXPECT_EQ(Dead_Zone_Text(0), " 0 %");
    EXPECT_EQ(Dead_Zone_Text(15), " 15 %");
}

}  // namespace
}  // namespace kelvo
