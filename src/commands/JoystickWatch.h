// What the "Réglages" dialog watches on one joystick: its live reading and,
// on demand, which axis the candidate moves most ("bougez la commande voulue")
// or how far one axis really travels (calibration).
//
// The window's timer calls Tick(now) a few dozen times a second; each call
// reads the joystick once. It never blocks and never reads a clock.
#pragma once

#include <cstdint>
#include <optional>

#include "common/Divers.h"
#include "platform/InputServices.h"

namespace kelvo {

class JoystickWatch {
public:
    // How long the detection watches the axes.
    static constexpr uint32_t DetectionMs = 3000;
    // The share of its range an axis must travel to be detected.
    static constexpr double MinDetectedShare = 0.25;
    // The share of its range a calibrated travel must cover to be kept.
    static constexpr double MinCalibratedShare = 0.10;

    // Watches joystick `id`; the ranges of its axes are those of `config`'s
    // joystick tables, as the probe found them.
    // REQUIRES: id < 4
    JoystickWatch(Joysticks& joysticks, const CommandConfig& config, unsigned id)
        : joysticks_(joysticks), config_(config), id_(id)
    {
    }

    enum class Event { None, DetectionEnded };
    // Reads the joystick: the live reading, and what a detection or a
    // calibration under way records. DetectionEnded once, at the first tick
    // DetectionMs after the detection started.
    Event Tick(uint32_t now);

    // The last reading, and whether it succeeded.
    bool Connected() const { return connected_; }
    const JOYINFOEX& Reading() const { return reading_; }

    // Starts watching every axis for DetectionMs from `now`; ends a
    // calibration under way.
    void Start_Detection(uint32_t now);
    bool Detecting() const { return detecting_; }
    // Whole seconds left, rounded up.
    int Detection_Seconds_Left(uint32_t now) const;
    // Once the detection has ended: the axis that travelled the largest share
    // of its range, or nothing when none travelled MinDetectedShare.
    std::optional<int> Detected_Axis() const { return detected_; }

    // Starts recording the travel of `axis`; ends a detection under way.
    void Start_Calibration(int axis);
    bool Calibrating() const { return calibrating_; }
    int Calibrated_Axis() const { return calibrationAxis_; }
    // The travel seen since the calibration started; nothing before a reading.
    std::optional<AxisTravel> Travel_Seen() const;
    // Ends the calibration: the travel seen when it covers MinCalibratedShare
    // of the axis's range, else nothing.
    std::optional<AxisTravel> Finish_Calibration();

    // Ends a detection or a calibration and forgets it.
    void Cancel();

private:
    double Range(int axis) const;
    void Note(int axis, uint32_t position);

    Joysticks& joysticks_;
    const CommandConfig& config_;
    unsigned id_;

    JOYINFOEX reading_{};
    bool connected_ = false;

    bool detecting_ = false;
    uint32_t detectionStart_ = 0;
    std::optional<int> detected_;

    bool calibrating_ = false;
    int calibrationAxis_ = 0;

    // The extremes each axis reached since the detection or the calibration
    // started.
    bool seen_[MaxJoyAxes] = {};
    uint32_t low_[MaxJoyAxes] = {};
    uint32_t high_[MaxJoyAxes] = {};
};

}  // namespace kelvo
