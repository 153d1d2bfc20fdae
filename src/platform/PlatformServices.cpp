#include "platform/PlatformServices.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <chrono>

namespace kelvo {

namespace {

class SteadyClock final : public Clock {
public:
    uint32_t GetTickCount() override
    {
        using namespace std::chrono;
        return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
};

class QtKeyPointer final : public KeyPointer {
public:
    int16_t GetAsyncKeyState(int) override { return 0; }
    CursorPoint GetCursorPos() override
    {
        const QPoint p = QCursor::pos();
        return {p.x(), p.y()};
    }
    void SetCursorPos(int32_t x, int32_t y) override { QCursor::setPos(x, y); }
    ScreenArea Screen() override
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        if (!s)
            return {};
        const QRect r = s->geometry();
        return {r.x(), r.y(), r.width(), r.height()};
    }
};

class NoJoysticks final : public Joysticks {
public:
    uint32_t joyGetPos(unsigned, JOYINFO&) override { return JOYERR_PARMS; }
    uint32_t joyGetDevCaps(unsigned, JOYCAPS&) override { return JOYERR_PARMS; }
};

}  // namespace

struct PlatformServices::Impl {
    SteadyClock clock;
    QtKeyPointer keys;
    NoJoysticks joysticks;
    InputServices input{keys, joysticks, clock};
    std::unique_ptr<MidiOutput> midi = MakeSystemMidiOutput();
};

PlatformServices::PlatformServices() : impl_(std::make_unique<Impl>()) {}
PlatformServices::~PlatformServices() = default;

InputServices& PlatformServices::Input()
{
    return impl_->input;
}

MidiOutput& PlatformServices::Midi()
{
    return *impl_->midi;
}

}  // namespace kelvo
