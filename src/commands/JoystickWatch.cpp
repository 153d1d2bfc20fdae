/*
 * Each Tick reads joystick id_ once and keeps the reading. While a detection runs it widens the
 * low and high marks of every reported axis; while a calibration runs it widens only those of the
 * chosen axis. Both share the seen_, low_ and high_ arrays, so each start first calls Cancel and
 * at most one runs at a time. The first tick DetectionMs after Start_Detection turns the marks
 * into Detected_Axis, and Finish_Calibration checks them against the axis's probed range.
 */
#include "commands/JoystickWatch.h"

#include <algorithm>

namespace kelvo {

JoystickWatch::Event JoystickWatch::Tick(uint32_t now)
{
    JOYINFOEX info;
    connected_ = joysticks_.joyGetPosEx(id_, info) == JOYERR_NOERROR;
    if (connected_) {
        reading_ = info;
        // Capped at MaxJoyAxes so dwPos is never read past the marks' tables.
        const int axes = std::min<int>(static_cast<int>(info.dwAxes), MaxJoyAxes);
        if (detecting_) {
            for (int a = 0; a < axes; ++a)
                Note(a, info.dwPos[static_cast<size_t>(a)]);
        } else if (calibrating_) {
            Note(calibrationAxis_, info.dwPos[static_cast<size_t>(calibrationAxis_)]);
        }
    }
    if (!detecting_ || TickDiff(now, detectionStart_) < static_cast<int32_t>(DetectionMs))
        return Event::None;

    detecting_ = false;
    double best = 0;
    for (int a = 0; a < MaxJoyAxes; ++a) {
        const auto i = static_cast<size_t>(a);
        // Example: with a range of 0 to 65535, marks of 20000 and 40000 give a share of about
        // 0.305, which is enough to be detected; an axis never noted counts as 0.
        const double share = seen_[i] ? (high_[i] - low_[i]) / Range(a) : 0;
        // The strict comparison lets the lowest-numbered axis win a tie.
        if (share >= MinDetectedShare && share > best) {
            best = share;
            detected_ = a;
        }
    }
    return Event::DetectionEnded;
}

void JoystickWatch::Start_Detection(uint32_t now)
{
    Cancel();
    detecting_ = true;
    detectionStart_ = now;
}

int JoystickWatch::Detection_Seconds_Left(uint32_t now) const
{
    const int32_t left = static_cast<int32_t>(DetectionMs) - TickDiff(now, detectionStart_);
    // Rounds up: 2001 ms left gives 3, and once the time is past the result stays 0.
    return std::max(0, (left + 999) / 1000);
}

void JoystickWatch::Start_Calibration(int axis)
{
    Cancel();
    calibrating_ = true;
    calibrationAxis_ = std::clamp(axis, 0, MaxJoyAxes - 1);
}

std::optional<AxisTravel> JoystickWatch::Travel_Seen() const
{
    const auto i = static_cast<size_t>(calibrationAxis_);
    if (!calibrating_ || !seen_[i])
        return std::nullopt;
    return AxisTravel{static_cast<int32_t>(low_[i]), static_cast<int32_t>(high_[i])};
}

std::optional<AxisTravel> JoystickWatch::Finish_Calibration()
{
    // The travel and the axis are taken before Cancel clears the calibration state.
    const std::optional<AxisTravel> travel = Travel_Seen();
    const int axis = calibrationAxis_;
    Cancel();
    // Example: a 0 to 65535 range needs at least 6553.5 of travel, so 30000 to 35000 is refused.
    if (!travel || travel->max - travel->min < MinCalibratedShare * Range(axis))
        return std::nullopt;
    return travel;
}

void JoystickWatch::Cancel()
{
    detecting_ = calibrating_ = false;
    detected_.reset();
    std::fill(std::begin(seen_), std::end(seen_), false);
}

// The axis's range as the probe found it; never below 1.
double JoystickWatch::Range(int axis) const
{
    const auto a = static_cast<size_t>(axis);
    const double range = static_cast<double>(config_.JoyAxisMax[id_][a]) - config_.JoyAxisMin[id_][a];
    return std::max(range, 1.0);
}

void JoystickWatch::Note(int axis, uint32_t position)
{
    const auto i = static_cast<size_t>(axis);
    // The first note of an axis sets both marks, so values left from an earlier run are ignored.
    low_[i] = seen_[i] ? std::min(low_[i], position) : position;
    high_[i] = seen_[i] ? std::max(high_[i], position) : position;
    seen_[i] = true;
}

}  // namespace kelvo
