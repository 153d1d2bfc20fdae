// The program's windows on fake input and a fake clock, driven through the
// test window's Tick so that a three-minute test takes a moment: the
// menu, a test window built anew for every test, the results window, and back.
// The windows are wired by the program's own wiring, given the test's
// services, so that time and the candidate's keys are in the test's hands;
// each test draws its material from a generator of its own with a fixed seed.
#pragma once

#include <QPointer>
#include <cstdint>
#include <memory>

#include "common/Divers.h"
#include "history/RunHistory.h"
#include "support/FakeInput.h"

namespace kelvo {

class EcranForm;
class MenuForm;
class MidiOutput;
class ResultatForm;

class FastSession {
public:
    // Every command on the keyboard at sensitivity 10: Shift is the button of
    // command 1, W the button of command 2. The runs are kept in `history`,
    // or in a history in memory of the session's own. REQUIRES: the settings
    // path set.
    explicit FastSession(MidiOutput& midi, RunHistory* history = nullptr);
    ~FastSession();
    FastSession(const FastSession&) = delete;
    FastSession& operator=(const FastSession&) = delete;

    MenuForm& Menu() { return *menu_; }

    // "Epreuve n" clicked and the test driven to its keypad: the candidate
    // keeps indicators 2 and 3 moving and answers each tone with the right
    // thumb button `reactionMs` after it starts. False (with test failures)
    // when it does not get there.
    bool Run_To_Keypad(int16_t epreuve, uint32_t reactionMs = 400);
    // The keypad answered right (the numbers shown, the true count); the
    // results window, or null.
    ResultatForm* Answer_Keypad();
    // "Quitter" on the keypad; whether the menu is back, with no results.
    bool Quit_At_Keypad();
    // "Retour" on the results; whether the menu is back.
    bool Back_To_Menu(ResultatForm* results);

    EcranForm* Ecran() const;
    int TonesAnswered() const { return tonesAnswered_; }
    // How many times an Epreuve 2 asked first whether to go on without the
    // tones; Run_To_Keypad goes on.
    int SilentQuestions() const { return silentQuestions_; }

    Divers divers;
    FakeInput input;
    // A machine that stalls once during the run: `stallMs` more before the
    // first sample past `stallAtMs` of the run. Nothing when 0.
    uint32_t stallAtMs = 0;
    uint32_t stallMs = 0;

private:
    void Click_Key(int key);

    MidiOutput& midi_;
    std::unique_ptr<RunHistory> ownHistory_;
    RunHistory& history_;
    std::unique_ptr<MenuForm> menu_;
    QPointer<EcranForm> ecran_;
    QPointer<ResultatForm> results_;
    int tonesAnswered_ = 0;
    int silentQuestions_ = 0;
    uint64_t testsOpened_ = 0;
};

}  // namespace kelvo
