// The live view of a joystick in the "Réglages" dialog: a bar for every axis,
// filled from the centre to the axis's position, and a lamp for every button.
// Both take the skin's colours and repaint only when what they show changed.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "commands/JoystickWatch.h"
#include "common/Divers.h"

namespace kelvo {

class AxisBars : public QWidget {
    Q_OBJECT
public:
    AxisBars(QWidget* parent, const Skin& skin);

    // One row per axis, labelled with these texts.
    void Set_Labels(const std::vector<QString>& labels);
    // The axes the command reads, drawn in the skin's highlight.
    void Set_Marked(const std::array<int, 2>& axes);
    // The positions of a reading (0 .. 65535), or none while disconnected.
    void Show(const JOYINFOEX* reading);
    // Ticks at the ends of a travel on `axis` (none: no ticks on it).
    void Show_Travel(int axis, std::optional<AxisTravel> travel);
    void Clear_Travels();
    std::optional<AxisTravel> Travel(int axis) const;

    const std::vector<QString>& Labels() const { return labels_; }
    int Rows() const { return static_cast<int>(labels_.size()); }
    // What a row shows now: its position, or nothing while disconnected.
    std::optional<uint32_t> Position(int axis) const;
    bool Marked(int axis) const { return axis == marked_[0] || axis == marked_[1]; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const Skin& skin_;
    std::vector<QString> labels_;
    std::array<int, 2> marked_{-1, -1};
    bool connected_ = false;
    std::array<uint32_t, MaxJoyAxes> positions_{};
    std::array<std::optional<AxisTravel>, MaxJoyAxes> travels_{};
};

class ButtonLamps : public QWidget {
    Q_OBJECT
public:
    ButtonLamps(QWidget* parent, const Skin& skin);

    // How many buttons the joystick has (lamps for the first 32).
    void Set_Count(int buttons);
    // The buttons held (bit n for button n + 1), or none while disconnected.
    void Show(std::optional<uint32_t> held);

    int Count() const { return count_; }
    bool Lit(int button) const { return (held_ >> button) & 1u; }

    static constexpr int MaxLamps = 32;

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* event) override;

private:
    QRect Lamp(int button) const;

    const Skin& skin_;
    int count_ = 0;
    uint32_t held_ = 0;
};

}  // namespace kelvo
