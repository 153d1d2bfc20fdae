// The test window driven by hand: fake input, a recording MIDI output, a
// scripted random source and a clock advanced by the test, with the window's
// Tick called directly and no timer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QTest>
#include <functional>

#include "common/Divers.h"
#include "common/Parcours.h"
#include "run/TestRun.h"
#include "run/window/EcranForm.h"
#include "run/window/EcranLayout.h"
#include "support/FakeInput.h"
#include "support/FakeMidi.h"
#include "support/RunDriver.h"
#include "support/ScriptedRandom.h"

namespace kelvo {
namespace {

// Every draw after the known material: 0.5 puts each indicator exactly on its
// mark at each step, shows no pattern (r = 26) and starts no tone (r = 8).
double Centred()
{
    return 0.5;
}

// Notes the areas the window repaints.
class PaintSpy : public QObject {
public:
    explicit PaintSpy(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
    QRegion painted;
};

class EcranFormTest : public testing::Test {
protected:
    // No device on any command: the indicators stay where the run throws them.
    void SetUp() override { input.clock.now = 5'000'000; }
    void TearDown() override { delete form.data(); }

    EcranForm& Load(int16_t epreuve, std::vector<double> script = {}, QSize size = {1024, 768})
    {
        if (script.empty())
            script = KnownMaterial(epreuve);
        auto scripted = std::make_unique<ScriptedRandom>(std::move(script), Centred);
        random = scripted.get();
        form = new EcranForm(epreuve, commands, input.services, midi, std::move(scripted),
                             EcranExits{[this] { ++menuShown; },
                                        [this](FinishedRun run) {
                                            ++resultsShown;
                                            finished = std::move(run);
                                        }});
        form->Drive_Timers_By_Hand();
        form->setGeometry(QRect(QPoint(0, 0), size));
        form->show();
        return *form;
    }

    void Memorise()
    {
        input.clock.Advance(TestRun::MemorisationMs);
        form->Tick();
        ASSERT_EQ(form->Run().Phase(), RunPhase::Running);
    }

    void Sample(uint32_t ms)
    {
        input.clock.Advance(ms);
        form->Tick();
    }

    // Samples every 50 ms until the keypad opens.
    void Run_To_Keypad()
    {
        Memorise();
        while (form->Run().Phase() == RunPhase::Running)
            Sample(50);
        ASSERT_EQ(form->Run().Phase(), RunPhase::Answering);
    }

    void Click(int key) { QTest::mouseClick(form.data(), Qt::LeftButton, {}, form->KeyRect(key).center()); }

    // The deferred exit, then the deletion of the closed window.
    void Let_Window_Close()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QImage Picture() { return form->grab().toImage(); }

    // The run's record while the window has it; the one handed on after.
    const TestRecord& Record() const { return resultsShown ? finished.Record : form->Run().Record(); }

    CommandConfig commands;
    FakeInput input;
    FakeMidiOutput midi;
    ScriptedRandom* random = nullptr;
    QPointer<EcranForm> form;
    int menuShown = 0;
    int resultsShown = 0;
    FinishedRun finished;
};

QColor Pixel(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

bool Any_Pixel_Of(const QImage& image, const QRect& within, QColor colour)
{
    const QRect area = within & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

const QColor Blue(0, 0, 255), Green(0, 255, 0), Red(255, 0, 0), White(255, 255, 255), Black(0, 0, 0);
const QColor Yellow(255, 255, 0), Olive(128, 128, 0);

TEST_F(EcranFormTest, MemorisationShowsThePanelWithTheTargetAndNoIndicators)
{
    Load(1);
    const QImage shot = Picture();
    EXPECT_EQ(form->cursor().shape(), Qt::BlankCursor);
    // The frame, the panel's outline, the target (shape 3, green): top-left
    // lamp lit, top-right lamp dark.
    EXPECT_EQ(Pixel(shot, 60, 300), Olive);
    EXPECT_EQ(Pixel(shot, 404 + 7, 264 + 100), Yellow);
    EXPECT_EQ(Pixel(shot, 404 + 66 + 20, 264 + 84 + 20), QColor(0x63, 0xCF, 0x7B));
    EXPECT_EQ(Pixel(shot, 404 + 114 + 20, 264 + 84 + 20), Black);
    EXPECT_TRUE(Any_Pixel_Of(shot, PanelInstructionRect.translated(PanelRect.topLeft()), Yellow));
    EXPECT_TRUE(Any_Pixel_Of(shot, Label1Box, White));
    // The indicators and their marks are hidden.
    EXPECT_EQ(Pixel(shot, 300, 416), Black);
    EXPECT_EQ(Pixel(shot, 71, 200), Black);
    EXPECT_FALSE(Any_Pixel_Of(shot, ChronoRect, White));
}

TEST_F(EcranFormTest, ZeroStateIndicatorsAreDrawnAtTheirMarks)
{
    Load(1);
    Memorise();
    Sample(1);
    ASSERT_EQ(form->Run().Indicators().Indic1Tilt, 0.0f);
    ASSERT_EQ(form->Run().Indicators().Indic3Offset, 0.0f);
    const QImage shot = Picture();

    // Indicator 1: blue, level, from x 248 to 848 at y 416 (under the red bar
    // between 468 and 628).
    for (int x : {248, 300, 460, 640, 848})
        EXPECT_EQ(Pixel(shot, x, 416), Blue) << x;
    EXPECT_EQ(Pixel(shot, 244, 416), Black);
    EXPECT_EQ(Pixel(shot, 852, 416), Black);
    EXPECT_EQ(Pixel(shot, 548, 412), Black);
    // Indicator 2: the green arrow, tip at (73, 415), base at x 134 from 387 to 443.
    EXPECT_EQ(Pixel(shot, 74, 415), Green);
    EXPECT_EQ(Pixel(shot, 134, 390), Green);
    EXPECT_EQ(Pixel(shot, 134, 440), Green);
    EXPECT_EQ(Pixel(shot, 100, 428), Green);  // on the lower edge from (73, 416) to (134, 443)
    EXPECT_EQ(Pixel(shot, 110, 415), Black);  // inside the triangle
    // Indicator 3: the red bar and its V, bottom at (548, 446).
    for (QPoint p : {QPoint(470, 416), QPoint(516, 416), QPoint(533, 431), QPoint(548, 445), QPoint(626, 416)})
        EXPECT_EQ(Pixel(shot, p.x(), p.y()), Red) << p.x() << "," << p.y();
    // The white marks: Rep1, Rep2 and the caret's apex above the V.
    EXPECT_EQ(Pixel(shot, 70, 200), White);
    EXPECT_EQ(Pixel(shot, 100, 384), White);
    EXPECT_EQ(Pixel(shot, 533, 398), White);
    EXPECT_EQ(Pixel(shot, 563, 398), White);
    // The memorisation panel is gone.
    EXPECT_EQ(Pixel(shot, 404 + 7, 264 + 100), Black);
}

// A practice run draws each indicator it practises with its marks as a test
// does, and hides the others. Indicator 1 is aimed at the centre, the red V's
// bar under the white caret: a run of the stick alone shows the V on its mark.
TEST_F(EcranFormTest, APracticeRunDrawsThePractisedIndicatorsWithTheirMarks)
{
    const struct {
        const char* name;
        TaskSet tasks;
        bool line, arrow, v;
    } cases[] = {
        {"the stick alone (level 1)", Levels[1].tasks, true, false, true},
        {"the lever and the pedals (level 2)", Levels[2].tasks, false, true, true},
        {"the lever alone", {.lever = true}, false, true, false},
        {"the pedals alone", {.pedals = true}, false, false, true},
        {"the stick and the lever", {.stick = true, .lever = true}, true, true, true},
        {"the tones alone", {.tones = true}, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunPlan plan{.tasks = c.tasks, .durationMs = 60'000, .stepMs = 2000};
        form = new EcranForm(plan, commands, input.services, midi,
                             std::make_unique<ScriptedRandom>(std::vector<double>{}, Centred),
                             EcranExits{[] {}, [](FinishedRun) {}});
        form->Drive_Timers_By_Hand();
        form->setGeometry(0, 0, 1024, 768);
        form->show();
        Memorise();
        Sample(1);
        ASSERT_EQ(form->Run().Indicators().Indic3Offset, 0.0f);
        const QImage shot = Picture();
        // Indicator 1, level through the centre beside the V's bar.
        EXPECT_EQ(Pixel(shot, 300, 416) == Blue, c.line);
        EXPECT_EQ(Pixel(shot, 848, 416) == Blue, c.line);
        // The V's bar and notch, and the caret above it.
        for (QPoint p : {QPoint(470, 416), QPoint(533, 431), QPoint(548, 445), QPoint(626, 416)})
            EXPECT_EQ(Pixel(shot, p.x(), p.y()) == Red, c.v) << p.x() << "," << p.y();
        EXPECT_EQ(Pixel(shot, 533, 398) == White, c.v);
        EXPECT_EQ(Pixel(shot, 563, 398) == White, c.v);
        // The arrow in its window, on its track.
        EXPECT_EQ(Pixel(shot, 134, 390) == Green, c.arrow);
        EXPECT_EQ(Pixel(shot, 70, 200) == White, c.arrow);
        EXPECT_EQ(Pixel(shot, 100, 384) == White, c.arrow);
        delete form.data();
    }
}

TEST_F(EcranFormTest, OnAWideScreenTheLayoutIsScaledAndCentred)
{
    Load(1, {}, {1920, 1080});
    Memorise();
    Sample(1);
    const QImage shot = Picture();
    const double s = 1080.0 / 768;  // 1.40625; the layout is 1440 wide, 240 from the left
    EXPECT_EQ(Pixel(shot, 120, 540), Black);
    EXPECT_EQ(Pixel(shot, 1800, 540), Black);
    EXPECT_EQ(Pixel(shot, int(240 + 300 * s), int(416 * s)), Blue);
    EXPECT_EQ(Pixel(shot, int(240 + 61 * s), int(300 * s)), Olive);
}

TEST_F(EcranFormTest, PatternFramesAndNumbersShowAtTheirPlaces)
{
    // Steps 1 and 2 come too early for a pattern; step 3 shows the target
    // (r = 13) at place 7, the top right corner (970, 0).
    std::vector<double> script = KnownMaterial(2);
    for (int step = 1; step <= 3; ++step) {
        for (int d = 0; d < 4; ++d)
            script.push_back(0.5);
        script.push_back(step < 3 ? 0.99 : ScriptedRandom::For(13, 50, 1));
        if (step == 3)
            script.push_back(ScriptedRandom::For(7, 10));
        if (step > 1)
            script.push_back(0.99);  // no tone (none is drawn at step 1)
    }
    Load(2, script);
    Memorise();
    while (form->Run().StepNumber() < 3)
        Sample(50);
    QImage shot = Picture();
    EXPECT_EQ(Pixel(shot, 980, 12), QColor(0x63, 0xCF, 0x7B));  // top-left lamp of shape 3
    EXPECT_EQ(Pixel(shot, 1004, 12), Black);                    // its top-right lamp is dark
    EXPECT_FALSE(Any_Pixel_Of(shot, NombreRect, Yellow));

    // The first number, 3, shows during step 5 only; the frame went at step 4.
    while (form->Run().StepNumber() < 5)
        Sample(50);
    shot = Picture();
    EXPECT_EQ(form->Shown().number, " 3");
    EXPECT_TRUE(Any_Pixel_Of(shot, NombreRect, Yellow));
    EXPECT_EQ(Pixel(shot, 980, 12), Black);
    while (form->Run().StepNumber() < 6)
        Sample(50);
    EXPECT_FALSE(Any_Pixel_Of(Picture(), NombreRect, Yellow));
}

TEST_F(EcranFormTest, ChronometerCountsDownFromThreeMinutesThenHides)
{
    Load(1);
    Memorise();
    EXPECT_TRUE(form->Shown().chronoVisible);
    EXPECT_EQ(form->Shown().chrono, "03:00");
    EXPECT_TRUE(Any_Pixel_Of(Picture(), ChronoRect, White));

    const uint32_t start = form->Run().RunStartTick();
    const struct {
        uint32_t ms;  // from the start of the run
        const char* text;
    } cases[] = {{999, "03:00"}, {1000, "02:59"}, {55'000, "02:05"}, {171'500, "00:09"}, {179'999, "00:01"}};
    for (const auto& c : cases) {
        input.clock.now = start + c.ms;
        form->Tick();
        EXPECT_TRUE(form->Shown().chronoVisible) << c.ms;
        EXPECT_EQ(form->Shown().chrono, c.text) << c.ms;
    }
    input.clock.now = start + 180'000;  // the end of the run: 00:00, hidden at once
    form->Tick();
    EXPECT_EQ(form->Run().Phase(), RunPhase::Answering);
    EXPECT_FALSE(form->Shown().chronoVisible);
    EXPECT_FALSE(Any_Pixel_Of(Picture(), ChronoRect, White));
}

TEST_F(EcranFormTest, EscapeAbandonsToTheMenuWithABlankRecord)
{
    const struct {
        int16_t epreuve;
        bool duringRun;
    } cases[] = {{1, false}, {2, false}, {1, true}, {2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Epreuve " << c.epreuve << (c.duringRun ? ", run" : ", memorisation"));
        menuShown = resultsShown = 0;
        midi.log.clear();
        Load(c.epreuve);
        if (c.duringRun) {
            Memorise();
            Sample(700);
        }
        input.keys.Tap(VK_ESCAPE);
        Sample(1);
        EXPECT_EQ(form->Run().Phase(), RunPhase::Abandoned);
        EXPECT_TRUE(Record().IsBlank());
        EXPECT_EQ(menuShown, 0) << "the menu waits for the pending events";

        Let_Window_Close();
        EXPECT_EQ(menuShown, 1);
        EXPECT_EQ(resultsShown, 0);
        EXPECT_TRUE(form.isNull()) << "the window is closed and deleted";
        if (c.epreuve == 2) {
            ASSERT_FALSE(midi.log.empty());
            EXPECT_EQ(midi.log.back().call, FakeMidiOutput::Call::Close);
        } else {
            EXPECT_TRUE(midi.log.empty());
        }
    }
}

TEST_F(EcranFormTest, TheWindowDoesNotCloseInTheMiddleOfATest)
{
    Load(1);
    form->close();
    Let_Window_Close();
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(menuShown + resultsShown, 0);
}

TEST_F(EcranFormTest, KeypadEntriesOfAnEpreuve2GoIntoTheRecord)
{
    Load(2);
    Run_To_Keypad();
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(form->Shown().keypadVisible);
    EXPECT_FALSE(form->Shown().marksVisible);
    EXPECT_FALSE(form->Shown().label1Visible);

    const struct {
        std::vector<int> keys;  // typed before "Ok"
        const char* shown;      // in ClavierEcran before "Ok"
        const char* prompt;
        double stored;
    } cases[] = {
        {{0, 0, 7}, "7", "Entrez le 1er numéro", 7},
        {{1, 2, 3, 4, 5, 6}, "12345", "Entrez le 2eme numéro", 12345},
        {{5, KeyBackspace, KeyBackspace}, "0", "Entrez le 3eme numéro", 0},
        {{}, "0", "Entrez le nombre", 0},
        {{4, 2}, "42", "Entrez le nombre de symboles", 42},
    };
    int row = 6;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompt);
        EXPECT_EQ(form->Shown().prompt, c.prompt);
        EXPECT_EQ(form->Shown().entered, "0");
        for (int key : c.keys)
            Click(key);
        EXPECT_EQ(form->Shown().entered, c.shown);
        Click(KeyOk);
        EXPECT_EQ(Record().Get(MemoryColumn, row), c.stored);
        ++row;
    }
    EXPECT_EQ(resultsShown, 1);
    EXPECT_EQ(menuShown, 0);
    // The test, its whole record and its timing go to the results as one value.
    EXPECT_EQ(finished.NumEpreuve, 2);
    EXPECT_EQ(finished.Record.SampleIndex, 6001);
    EXPECT_EQ(finished.timing.samples, 180'000 / 50 - 1) << "a sample every 50 ms, the one at 180 s ending the run";
    Let_Window_Close();
    EXPECT_TRUE(form.isNull());
}

// Well past the moment after the keypad opens when the keyboard types nothing.
constexpr uint32_t AfterTheGuardMs = 1000;

TEST_F(EcranFormTest, APedalKeyHeldAcrossTheEndOfTheRunTypesNothing)
{
    // The numeric keypad's Enter and "5", by their places on an X keyboard.
    const auto send = [this](QEvent::Type type, Qt::Key key, quint32 place, bool repeat) {
        QKeyEvent event(type, key, Qt::KeypadModifier, place, 0, 0, QString(), repeat);
        QCoreApplication::sendEvent(form.data(), &event);
    };
    const auto press = [&](Qt::Key key, quint32 place) { send(QEvent::KeyPress, key, place, false); };
    const auto repeat = [&](Qt::Key key, quint32 place) { send(QEvent::KeyPress, key, place, true); };
    const auto release = [&](Qt::Key key, quint32 place) { send(QEvent::KeyRelease, key, place, false); };
    Load(2);
    Memorise();
    press(Qt::Key_Enter, 104);
    press(Qt::Key_5, 84);
    Run_To_Keypad();
    repeat(Qt::Key_Enter, 104);
    repeat(Qt::Key_5, 84);
    press(Qt::Key_8, 80);  // tapped as the run ends
    release(Qt::Key_8, 80);
    EXPECT_EQ(form->Shown().entered, "0");

    input.clock.Advance(AfterTheGuardMs);
    // Repeats that come as presses alone, as some systems send them.
    press(Qt::Key_Enter, 104);
    press(Qt::Key_5, 84);
    EXPECT_EQ(form->Shown().entered, "0");
    EXPECT_EQ(form->Shown().prompt, "Entrez le 1er numéro");

    // Let go and pressed again, each types once.
    release(Qt::Key_5, 84);
    press(Qt::Key_5, 84);
    EXPECT_EQ(form->Shown().entered, "5");
    release(Qt::Key_Enter, 104);
    press(Qt::Key_Enter, 104);
    EXPECT_EQ(Record().Get(MemoryColumn, FirstTypedNumberRow), 5);
    EXPECT_EQ(form->Shown().prompt, "Entrez le 2eme numéro");
    EXPECT_EQ(Record().Type(MemoryColumn, FirstTypedNumberRow + 1), CellType::Blank);
}

TEST_F(EcranFormTest, TheKeyboardTypesOnTheKeypadAsItsButtonsDo)
{
    Load(2);
    // Before the keypad, digits type nothing.
    QTest::keyClick(form.data(), Qt::Key_7);
    Run_To_Keypad();
    EXPECT_EQ(form->Shown().entered, "0");
    input.clock.Advance(AfterTheGuardMs);

    // A key of the main row of a French keyboard, by its place: "&" is the "1" key.
    const auto french = [this](Qt::Key key, quint32 place, const char* text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, place, 0, 0, text);
        QCoreApplication::sendEvent(form.data(), &press);
    };
    const struct {
        std::function<void()> type;
        const char* shown;  // in ClavierEcran before "Ok"
        double stored;
    } cases[] = {
        // The main row, then Backspace.
        {[this] {
             QTest::keyClicks(form.data(), "409");
             QTest::keyClick(form.data(), Qt::Key_Backspace);
         },
         "40", 40},
        // The numeric keypad, its Enter answering.
        {[this] {
             QTest::keyClick(form.data(), Qt::Key_3, Qt::KeypadModifier);
             QTest::keyClick(form.data(), Qt::Key_8, Qt::KeypadModifier);
         },
         "38", 38},
        {[french] {
             french(Qt::Key_Ampersand, 10, "&");
             french(Qt::Key_Agrave, 19, "\u00e0");
         },
         "10", 10},
        // Letters and Ctrl+digit type nothing; a held key types once.
        {[this] {
             QTest::keyClick(form.data(), Qt::Key_A);
             QTest::keyClick(form.data(), Qt::Key_5, Qt::ControlModifier);
             QTest::keyClick(form.data(), Qt::Key_6);
             QTest::keyEvent(QTest::Press, form.data(), Qt::Key_6, Qt::NoModifier, 0);
             QKeyEvent repeat(QEvent::KeyPress, Qt::Key_6, Qt::NoModifier, "6", true);
             QCoreApplication::sendEvent(form.data(), &repeat);
         },
         "66", 66},
        {[] {}, "0", 0},
    };
    int row = 6;
    for (const auto& c : cases) {
        SCOPED_TRACE(row);
        c.type();
        EXPECT_EQ(form->Shown().entered, c.shown);
        QTest::keyClick(form.data(), row % 2 ? Qt::Key_Enter : Qt::Key_Return,
                        row % 2 ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(Record().Get(MemoryColumn, row), c.stored);
        ++row;
    }
    EXPECT_EQ(resultsShown, 1);
    Let_Window_Close();
}

TEST_F(EcranFormTest, CompletedEpreuve1OnAWideScreenHandsTheCountToTheResults)
{
    Load(1, {}, {1920, 1080});
    Run_To_Keypad();
    EXPECT_EQ(form->Shown().prompt, "Entrez le nombre de symboles");
    Click(3);
    Click(1);
    EXPECT_EQ(form->Shown().entered, "31");
    Click(KeyOk);
    EXPECT_EQ(resultsShown, 1);
    EXPECT_EQ(finished.NumEpreuve, 1);
    EXPECT_EQ(finished.Record.Get(MemoryColumn, TypedCountRow), 31);
    EXPECT_EQ(finished.Record.Get(MemoryColumn, FirstTypedNumberRow), 0);
    Let_Window_Close();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(menuShown, 0);
}

TEST_F(EcranFormTest, QuitterGoesBackToTheMenuWithABlankRecord)
{
    Load(2);
    Run_To_Keypad();
    Click(9);
    Click(KeyOk);
    ASSERT_FALSE(Record().IsBlank());
    Click(KeyQuit);
    EXPECT_TRUE(Record().IsBlank());
    Let_Window_Close();
    EXPECT_EQ(menuShown, 1);
    EXPECT_EQ(resultsShown, 0);
    EXPECT_TRUE(form.isNull());
}

TEST_F(EcranFormTest, KeysLightUnderThePointerAndWhenPressed)
{
    Load(1);
    Run_To_Keypad();
    const QRect five = form->KeyRect(5);
    const QPoint corner = five.topLeft() + QPoint(2, 2);  // clear of the caption
    auto look = [&] { return Picture().pixelColor(corner); };

    QTest::mouseMove(form.data(), five.center());
    EXPECT_EQ(look(), QColor(0xFC, 0xC4, 0x2E));
    EXPECT_NE(form->cursor().shape(), Qt::ArrowCursor) << "the hand over a key";
    QTest::mousePress(form.data(), Qt::LeftButton, {}, five.center());
    EXPECT_EQ(look(), QColor(0xC0, 0xC0, 0x00));
    // Onto the keypad's bare frame: every key at rest.
    QTest::mouseMove(form.data(), form->KeyRect(KeyQuit).bottomLeft() + QPoint(-20, 30));
    EXPECT_EQ(look(), Yellow);
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseRelease(form.data(), Qt::LeftButton, {}, form->KeyRect(KeyQuit).bottomLeft() + QPoint(-20, 30));
    EXPECT_EQ(form->Shown().entered, "0") << "released away from the key: no click";
}

TEST_F(EcranFormTest, RepaintsOnlyWhatChanged)
{
    // The pedals on the keyboard, 10 units for a sample of 1 ms with a key
    // held (the gain / 1000 per 0.25 ms).
    commands.CommandDevice[3] = DeviceKeyboard;
    commands.CommandGain[3] = 2500;
    Load(1);
    Memorise();
    Sample(1);
    QCoreApplication::processEvents();
    PaintSpy spy(form.data());

    // A new second on the chronometer repaints the chronometer alone.
    Sample(999);
    ASSERT_EQ(form->Shown().chrono, "02:59");
    QCoreApplication::processEvents();
    EXPECT_FALSE(spy.painted.isEmpty());
    EXPECT_TRUE(ChronoRect.adjusted(-2, -2, 2, 2).contains(spy.painted.boundingRect()))
        << spy.painted.boundingRect().x() << "," << spy.painted.boundingRect().y();

    // Indicator 3 moving right repaints around its old and new places only.
    spy.painted = {};
    input.keys.Hold(VK_NUMPAD0);
    Sample(1);
    input.keys.Release(VK_NUMPAD0);
    ASSERT_EQ(form->Run().Indicators().Indic3Offset, 10.0f);
    QCoreApplication::processEvents();
    EXPECT_TRUE(spy.painted.contains(QPoint(470, 416)));  // where the bar was
    EXPECT_TRUE(spy.painted.contains(QPoint(656, 416)));  // where it is now
    EXPECT_FALSE(spy.painted.contains(QPoint(300, 416))) << "indicator 1 did not move";
    EXPECT_FALSE(spy.painted.intersects(NombreRect));
    EXPECT_FALSE(spy.painted.intersects(ChronoRect));

    // Nothing changed: nothing is painted.
    spy.painted = {};
    Sample(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(spy.painted.isEmpty());
}

}  // namespace
}  // namespace kelvo
