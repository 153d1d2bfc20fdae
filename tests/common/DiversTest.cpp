/*
 * Checks how Compute_Gains turns each command's device and sensitivity into a gain, in place on a
 * CommandConfig, and how a TestRecord stores cells by two indices and reads them back as numbers,
 * types or text.
 */
#include <gtest/gtest.h>

#include "common/Divers.h"
#include "common/TestRecord.h"

namespace kelvo {
namespace {

TEST(GainsTest, FollowDeviceAndSensitivity)
{
    const struct {
        int16_t device;
        float sensitivity;
        float gain;
    } cases[] = {
        {DeviceMouse, 1, 500},
        {DeviceMouse, 10, 275},
        {DeviceMouse, 20, 25},
        {DeviceKeyboard, 1, 1},
        {DeviceKeyboard, 10, 10},
        {DeviceKeyboard, 20, 20},
        {3, 1, 10},
        {4, 10, 5.5f},
        {6, 20, 0.5f},
    };
    // The cases fit one straight line per device: mouse gain is 525 − 25 × sensitivity (10 gives
    // 275), keyboard gain equals the sensitivity, and joystick codes 3 to 6 give 10.5 − 0.5 ×
    // sensitivity (20 gives 0.5).
    for (const auto& c : cases) {
        CommandConfig config;
        // Only slots 1 to 3 are filled and checked; slot 0 is left out.
        for (size_t i = 1; i <= 3; ++i) {
            config.CommandDevice[i] = c.device;
            config.CommandSensitivity[i] = c.sensitivity;
        }
        Compute_Gains(config);
        for (size_t i = 1; i <= 3; ++i)
            EXPECT_FLOAT_EQ(config.CommandGain[i], c.gain) << "device " << c.device << " sensitivity " << c.sensitivity;
    }
}

TEST(GainsTest, CommandWithoutDeviceKeepsItsGain)
{
    CommandConfig config;
    config.CommandDevice = {0, DeviceMouse, DeviceNone, DeviceKeyboard};
    config.CommandSensitivity = {0, 10, 10, 10};
    // Slot 2 has DeviceNone, so this 42 must come through Compute_Gains untouched while its
    // neighbours are recomputed.
    config.CommandGain[2] = 42;
    Compute_Gains(config);
    EXPECT_FLOAT_EQ(config.CommandGain[1], 275);
    EXPECT_FLOAT_EQ(config.CommandGain[2], 42);
    EXPECT_FLOAT_EQ(config.CommandGain[3], 10);
}

TEST(TestRecordTest, BlankReadsZeroAndWholeNumbersPrintWithoutDecimals)
{
    TestRecord r;
    EXPECT_EQ(r.Get(3, 17), 0);
    EXPECT_EQ(r.Type(3, 17), CellType::Blank);
    r.SetInt32(0, 1, 1234);
    r.SetSingle(1, 1, 0.25f);
    r.SetSingle(2, 1, -12.0f);
    // The pair (9, 6200) is kept, while the next test drops 6201, 0, 10 and -1, so these cases
    // mark the edges of the table.
    r.SetInt16(9, 6200, 1);
    r.SetDouble(8, 6, 7.0);
    EXPECT_EQ(r.Text(0, 1), " 1234");
    EXPECT_EQ(r.Text(1, 1), " .25");
    EXPECT_EQ(r.Text(2, 1), "-12");
    EXPECT_EQ(r.Text(8, 6), " 7");
    EXPECT_EQ(r.Get(9, 6200), 1);
    EXPECT_FALSE(r.IsBlank());
    r.Clear();
    EXPECT_TRUE(r.IsBlank());
}

TEST(TestRecordTest, WritesOutsideTheTableAreDropped)
{
    TestRecord r;
    r.SetInt32(0, 6201, 5);
    r.SetInt32(0, 0, 5);
    r.SetInt32(10, 1, 5);
    r.SetInt32(-1, 1, 5);
    EXPECT_TRUE(r.IsBlank());
    EXPECT_EQ(r.Get(0, 6201), 0);
}

}  // namespace
}  // namespace kelvo
