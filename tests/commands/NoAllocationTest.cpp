// Read_Commands runs as often as the machine allows: it must never allocate.
// This program's operator new counts what is allocated while the counting is on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "commands/DetectJoysticks.h"
#include "commands/ReadCommands.h"
#include "common/Divers.h"
#include "support/FakeInput.h"

namespace {
bool counting = false;
int allocations = 0;
}  // namespace

void* operator new(std::size_t size)
{
    if (counting)
        ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace kelvo {
namespace {

TEST(NoAllocationTest, SamplingEveryKindOfDeviceAllocatesNothing)
{
    const struct {
        int16_t d1, d2, d3;
        bool axisSettings;
    } cases[] = {
        {DeviceMouse, DeviceKeyboard, DeviceKeyboard, false},
        {DeviceKeyboard, DeviceMouse, DeviceMouse, false},
        {DeviceJoystick1, DeviceJoystick1 + 1, DeviceJoystick1 + 2, false},  // the last one absent
        {DeviceJoystick1, DeviceJoystick1, DeviceJoystick1 + 1, true},
    };
    for (const auto& c : cases) {
        FakeInput in;
        CommandConfig config;
        IndicatorState indicators;
        SamplingMemory memory;
        in.joysticks.Plug(0);
        in.joysticks.Plug(1);
        Detect_Joysticks(in.joysticks, config);
        config.CommandDevice = {0, c.d1, c.d2, c.d3};
        config.CommandSensitivity = {0, 10, 10, 10};
        if (c.axisSettings)
            for (size_t i = 1; i <= 3; ++i)
                config.JoyAxes[i].Quantity = {AxisSetting{5, true, 10, 1000, 60000}, AxisSetting{2, false, 20}};
        Compute_Gains(config);
        in.keys.Hold(VK_UP);
        in.keys.Hold('A');
        in.keys.Hold(VK_RETURN);
        in.keys.cursor = {0, 0};  // at the edge: the cursor is warped as well

        allocations = 0;
        counting = true;
        for (int i = 0; i < 100; ++i) {
            in.clock.Advance(1);
            Read_Commands(in.services, in.clock.now, config, indicators, memory);
        }
        counting = false;
        EXPECT_EQ(allocations, 0) << c.d1 << " " << c.d2 << " " << c.d3;
    }
}

}  // namespace
}  // namespace kelvo
