/*
 * Keeps four joystick slots over SDL and answers the program's joystick queries by polling. Each
 * query first runs Update, which refreshes SDL's state and drains the plug and unplug notices.
 * Removals close their slot, and arrivals are placed by Take_In_Devices. A closed slot keeps its
 * capabilities and GUID, so its id still answers for capabilities and can be reclaimed by the same
 * model. Every open and close bumps the counter that joyDeviceChanges returns.
 */
#include "platform/SdlJoysticks.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace kelvo {

namespace {

// Axis readings are shifted into 0 .. AxisTop, so AxisCentre is what SDL's zero becomes.
constexpr uint32_t AxisTop = 65535;
constexpr uint32_t AxisCentre = 32768;
constexpr int MaxButtons = 32;  // the width of wButtons
// SDL's joystick and game controller events. The controller subsystem queues
// its device notices whatever their event state, so both ranges are emptied.
constexpr uint32_t FirstJoystickEvent = SDL_JOYAXISMOTION;
// The range ends just before SDL's touch events, so it takes every event numbered from the first
// joystick event up to them.
constexpr uint32_t LastJoystickEvent = SDL_FINGERDOWN - 1;

uint32_t AxisPosition(SDL_Joystick* joystick, int axes, int axis)
{
    // An axis the device lacks, such as Z on a two-axis stick, reads as centred.
    if (axis >= axes)
        return AxisCentre;
    // -32768 gives 0, 0 gives 32768, 32767 gives 65535.
    return static_cast<uint32_t>(SDL_JoystickGetAxis(joystick, axis) + 32768);
}

uint32_t Buttons(SDL_Joystick* joystick, int buttons)
{
    uint32_t bits = 0;
    // Button b sets bit b, and stopping at MaxButtons keeps the shift inside 32 bits. With buttons
    // 0 and 2 held the result is 5.
    for (int b = 0; b < std::min(buttons, MaxButtons); ++b)
        if (SDL_JoystickGetButton(joystick, b))
            bits |= 1u << b;
    return bits;
}

bool SameGuid(const SDL_JoystickGUID& a, const SDL_JoystickGUID& b)
{
    return std::memcmp(a.data, b.data, sizeof a.data) == 0;
}

// `text` into `out` (`size` bytes), cut at a whole UTF-8 character.
void Copy_Utf8(char* out, size_t size, std::string_view text)
{
    // One byte is kept for the terminator, then the cut steps back past continuation bytes
    // (10xxxxxx). With size 3, "gâchette" first gives n = 2, the second byte of â, then n = 1, and
    // out holds "g".
    size_t n = std::min(text.size(), size - 1);
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    text.copy(out, n);
    out[n] = '\0';
}

// The names of a game pad's axes, from the mapping SDL has for it
// ("leftx:a0,lefty:a1,..."): only the sticks and the triggers.
void Name_Axes_From_Mapping(int deviceIndex, JOYCAPSEX& caps)
{
    // Only a device that SDL recognises as a game controller has a mapping, and only when the
    // controller subsystem started.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) || !SDL_IsGameController(deviceIndex))
        return;
    char* mapping = SDL_GameControllerMappingForDeviceIndex(deviceIndex);
    if (!mapping)
        return;
    static constexpr struct {
        std::string_view sdl;
        const char* name;
    } Names[] = {
        {"leftx", "stick gauche X"}, {"lefty", "stick gauche Y"},        {"rightx", "stick droit X"},
        {"righty", "stick droit Y"}, {"lefttrigger", "gâchette gauche"}, {"righttrigger", "gâchette droite"},
    };
    std::string_view rest(mapping);
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        const std::string_view field = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        const size_t colon = field.find(':');
        if (colon == std::string_view::npos)
            continue;
        std::string_view bound = field.substr(colon + 1);  // "a3", "+a3", "-a3" or "a3~"
        if (!bound.empty() && (bound[0] == '+' || bound[0] == '-'))
            bound.remove_prefix(1);
        // Button, hat and empty bindings are skipped; only "a" followed by something is an axis.
        if (bound.size() < 2 || bound[0] != 'a')
            continue;
        // atoi stops at the first non-digit, so "3~" gives axis 3.
        const int axis = std::atoi(std::string(bound.substr(1)).c_str());
        // A name is written only when the field matches, the index lies within wNumAxes, and no
        // earlier field already named that axis.
        for (const auto& n : Names)
            if (field.substr(0, colon) == n.sdl && axis >= 0 && axis < static_cast<int>(caps.wNumAxes) &&
                caps.axes[static_cast<size_t>(axis)].szName[0] == '\0')
                Copy_Utf8(caps.axes[static_cast<size_t>(axis)].szName, sizeof caps.axes[0].szName, n.name);
    }
    SDL_free(mapping);
}

}  // namespace

SdlJoysticks::SdlJoysticks()
{
    // SDL must not take Ctrl-C from the program, and must read the joysticks
    // although none of the program's windows is SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The game controller subsystem only lends its mappings' axis names.
    for (const uint32_t wanted : {SDL_INIT_GAMECONTROLLER, SDL_INIT_JOYSTICK}) {
        // Starting the game controller subsystem also starts the joystick one. subsystems_ keeps
        // whichever call succeeded, so the destructor quits exactly that one.
        if (SDL_InitSubSystem(wanted) == 0) {
            subsystems_ = wanted;
            break;
        }
    }
    // When neither starts, started_ stays false and every query answers MMSYSERR_NODRIVER.
    if (!subsystems_)
        return;
    started_ = true;
    // The state is read by polling. Of SDL's events only the notices of
    // devices plugged in or pulled out are queued, and each query takes them.
    SDL_JoystickEventState(SDL_IGNORE);
    SDL_GameControllerEventState(SDL_IGNORE);
    SDL_EventState(SDL_JOYDEVICEADDED, SDL_ENABLE);
    SDL_EventState(SDL_JOYDEVICEREMOVED, SDL_ENABLE);
    // Anything queued before the event states changed is dropped.
    SDL_FlushEvents(FirstJoystickEvent, LastJoystickEvent);
    const int count = std::min(SDL_NumJoysticks(), static_cast<int>(slots_.size()));
    for (int i = 0; i < count; ++i)
        Open(slots_[static_cast<size_t>(i)], i);
}

SdlJoysticks::~SdlJoysticks()
{
    for (Slot& slot : slots_)
        Close(slot);
    if (started_)
        SDL_QuitSubSystem(subsystems_);
}

bool SdlJoysticks::Open(Slot& slot, int deviceIndex)
{
    SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
    if (!joystick)
        return false;
    slot.known = true;
    slot.joystick = joystick;
    slot.guid = SDL_JoystickGetGUID(joystick);
    // SDL gives a negative count on failure. Clamping it to zero keeps the axis and button loops
    // empty.
    slot.axes = std::max(SDL_JoystickNumAxes(joystick), 0);
    slot.buttons = std::max(SDL_JoystickNumButtons(joystick), 0);

    const char* name = SDL_JoystickName(joystick);
    JOYCAPS caps;
    caps.wMid = SDL_JoystickGetVendor(joystick);
    caps.wPid = SDL_JoystickGetProduct(joystick);
    Copy_Utf8(caps.szPname, sizeof caps.szPname, name ? name : "");
    caps.wXmax = caps.wYmax = AxisTop;
    // Z has a range only with a third axis, matching the 0 that joyGetPos gives for Z otherwise.
    caps.wZmax = slot.axes > 2 ? AxisTop : 0;
    caps.wNumButtons = static_cast<uint32_t>(slot.buttons);
    slot.caps = caps;

    JOYCAPSEX ex;
    Copy_Utf8(ex.szPname, sizeof ex.szPname, name ? name : "");
    ex.wNumAxes = static_cast<uint32_t>(std::min(slot.axes, MaxJoyAxes));
    ex.wNumButtons = caps.wNumButtons;
    for (uint32_t a = 0; a < ex.wNumAxes; ++a)
        ex.axes[a].wMax = AxisTop;
    Name_Axes_From_Mapping(deviceIndex, ex);
    slot.capsEx = ex;
    // Each open and each close counts as one change.
    ++changes_;
    return true;
}

void SdlJoysticks::Close(Slot& slot)
{
    if (!slot.joystick)
        return;
    SDL_JoystickClose(slot.joystick);
    slot.joystick = nullptr;
    ++changes_;
}

bool SdlJoysticks::InUse(SDL_JoystickID instance) const
{
    // The match is by instance id, which stays with the opened device, and not by device index,
    // which moves as devices come and go.
    return std::any_of(slots_.begin(), slots_.end(), [instance](const Slot& s) {
        return s.joystick && SDL_JoystickInstanceID(s.joystick) == instance;
    });
}

void SdlJoysticks::Update()
{
    // Motion events are ignored, so this call alone refreshes the polled axes and buttons.
    SDL_JoystickUpdate();
    SDL_Event events[8];
    bool plugged = false;
    int n = 0;
    // Notices are drained eight at a time. Removals close their slot at once, while any number of
    // arrivals leads to a single scan afterwards.
    while ((n = SDL_PeepEvents(events, 8, SDL_GETEVENT, FirstJoystickEvent, LastJoystickEvent)) > 0) {
        for (int i = 0; i < n; ++i) {
            if (events[i].type == SDL_JOYDEVICEADDED)
                plugged = true;
            else if (events[i].type == SDL_JOYDEVICEREMOVED)
                Pulled_Out(events[i].jdevice.which);
        }
    }
    if (plugged)
        Take_In_Devices();
}

void SdlJoysticks::Pulled_Out(SDL_JoystickID instance)
{
    // Closing leaves known and guid set, so the id can be reclaimed.
    for (Slot& slot : slots_)
        if (slot.joystick && SDL_JoystickInstanceID(slot.joystick) == instance)
            Close(slot);
}

// Every device that no id holds gets one: the id of a pulled-out joystick of
// the same model, else the first id no joystick has had.
void SdlJoysticks::Take_In_Devices()
{
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        // A device already open in a slot is skipped, so repeated scans never open it twice.
        if (InUse(SDL_JoystickGetDeviceInstanceID(i)))
            continue;
        const SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(i);
        // Suppose slot 0 holds a pulled-out pad of model A, slot 1 an open pad, and slots 2 and 3
        // are unknown. A new model-A pad takes slot 0 and any other model takes slot 2. Once all
        // four slots are known and none matches, the device gets no id.
        auto slot = std::find_if(slots_.begin(), slots_.end(),
                                 [&](const Slot& s) { return s.known && !s.joystick && SameGuid(s.guid, guid); });
        if (slot == slots_.end())
            slot = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.known; });
        if (slot != slots_.end())
            Open(*slot, i);
    }
}

const SdlJoysticks::Slot* SdlJoysticks::Known(unsigned id) const
{
    return started_ && id < slots_.size() && slots_[id].known ? &slots_[id] : nullptr;
}

SdlJoysticks::Slot* SdlJoysticks::Working(unsigned id, uint32_t& result)
{
    // result holds the error of the next check, so each early return reports the right code: no
    // driver, then bad id, then unplugged.
    result = MMSYSERR_NODRIVER;
    if (!started_)
        return nullptr;
    Update();
    result = JOYERR_PARMS;
    if (id >= slots_.size() || !slots_[id].known)
        return nullptr;
    Slot& slot = slots_[id];
    // Pulled out: its notice may still be on its way.
    if (slot.joystick && !SDL_JoystickGetAttached(slot.joystick))
        Close(slot);
    result = JOYERR_UNPLUGGED;
    if (!slot.joystick)
        return nullptr;
    result = JOYERR_NOERROR;
    return &slot;
}

uint32_t SdlJoysticks::joyGetPos(unsigned id, JOYINFO& info)
{
    uint32_t result = 0;
    const Slot* slot = Working(id, result);
    if (!slot)
        return result;
    SDL_Joystick* j = slot->joystick;
    info.wXpos = AxisPosition(j, slot->axes, 0);
    info.wYpos = AxisPosition(j, slot->axes, 1);
    // Z reads 0, not centre, on a device with two axes or fewer, matching wZmax.
    info.wZpos = slot->axes > 2 ? AxisPosition(j, slot->axes, 2) : 0;
    info.wButtons = Buttons(j, slot->buttons);
    return JOYERR_NOERROR;
}

uint32_t SdlJoysticks::joyGetPosEx(unsigned id, JOYINFOEX& info)
{
    uint32_t result = 0;
    const Slot* slot = Working(id, result);
    if (!slot)
        return result;
    SDL_Joystick* j = slot->joystick;
    info.dwAxes = slot->capsEx.wNumAxes;
    // Every position is filled, those past the device's axes with the centre; dwAxes tells how
    // many count.
    for (size_t a = 0; a < info.dwPos.size(); ++a)
        info.dwPos[a] = AxisPosition(j, slot->axes, static_cast<int>(a));
    info.dwButtons = Buttons(j, slot->buttons);
    return JOYERR_NOERROR;
}

uint32_t SdlJoysticks::joyGetDevCaps(unsigned id, JOYCAPS& caps)
{
    const Slot* slot = Known(id);
    if (!slot)
        return started_ ? JOYERR_PARMS : MMSYSERR_NODRIVER;
    caps = slot->caps;
    return JOYERR_NOERROR;
}

uint32_t SdlJoysticks::joyGetDevCapsEx(unsigned id, JOYCAPSEX& caps)
{
    const Slot* slot = Known(id);
    if (!slot)
        return started_ ? JOYERR_PARMS : MMSYSERR_NODRIVER;
    caps = slot->capsEx;
    return JOYERR_NOERROR;
}

uint32_t SdlJoysticks::joyDeviceChanges()
{
    // Update runs first, so a notice still queued is counted before the value is returned.
    if (started_)
        Update();
    return changes_;
}

}  // namespace kelvo
