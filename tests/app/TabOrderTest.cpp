// The keyboard's way through every window: Tab from the first control walks
// the controls in the order the eye reads them, top to bottom and, along a
// row, left to right, and comes back to the first.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "app/AboutForm.h"
#include "app/MenuForm.h"
#include "app/Navigation.h"
#include "app/PracticeForm.h"
#include "commands/DetectJoysticks.h"
#include "commands/window/OptionForm.h"
#include "commands/window/ReglagesForm.h"
#include "help/HelpText.h"
#include "help/window/HelpForm.h"
#include "help/window/PresentationForm.h"
#include "history/SqliteHistory.h"
#include "history/window/ProgressionForm.h"
#include "results/window/DetailsForm.h"
#include "results/window/ResultatForm.h"
#include "settings/Settings.h"
#include "support/FakeInput.h"
#include "support/MadeUpCues.h"
#include "support/MadeUpHistory.h"
#include "support/TempDir.h"
#include "ui/QuestionForm.h"
#include "ui/SkinnedButton.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {
namespace {

QRect Place_In(QWidget* w, QWidget* window)
{
    return {w->mapTo(window, QPoint(0, 0)), w->size()};
}

// The control a widget belongs to: itself, or the control it is a part of
// (the line edit of a spin box, the viewport of a list).
QWidget* Control_Of(QWidget* w, QWidget* window)
{
    QWidget* control = w;
    for (QWidget* p = w ? w->parentWidget() : nullptr; p && p != window; p = p->parentWidget())
        if (p->focusPolicy() & Qt::TabFocus)
            control = p;
    return control;
}

// The controls of `window` that Tab stops on: shown, enabled, taking the
// focus by Tab, and no part of another such control.
std::vector<QWidget*> Tab_Stops(QWidget* window)
{
    std::vector<QWidget*> stops;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (w->focusProxy())
            continue;  // its proxy stands for it
        // Of a group of radio buttons Tab stops on the one chosen; the arrows
        // choose another.
        if (auto* radio = qobject_cast<QRadioButton*>(w); radio && radio->autoExclusive() && !radio->isChecked())
            continue;
        if (Control_Of(w, window) == w)
            stops.push_back(w);
    }
    return stops;
}

// Top to bottom by rows, a row being the controls whose middles lie within
// the height of its topmost control; left to right along a row.
std::vector<QWidget*> In_Reading_Order(std::vector<QWidget*> controls, QWidget* window)
{
    std::stable_sort(controls.begin(), controls.end(), [window](QWidget* a, QWidget* b) {
        return Place_In(a, window).top() < Place_In(b, window).top();
    });
    std::vector<std::pair<int, QWidget*>> rows;
    int row = -1;
    QRect band;
    for (QWidget* w : controls) {
        const QRect r = Place_In(w, window);
        if (row < 0 || r.center().y() > band.bottom()) {
            ++row;
            band = r;
        }
        rows.push_back({row, w});
    }
    std::stable_sort(rows.begin(), rows.end(), [window](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return Place_In(a.second, window).left() < Place_In(b.second, window).left();
    });
    std::vector<QWidget*> out;
    for (const auto& [r, w] : rows)
        out.push_back(w);
    return out;
}

std::string Describe(QWidget* w, QWidget* window)
{
    if (!w)
        return "(nothing)";
    if (!window->isAncestorOf(w))
        return std::string("outside the window: ") + w->metaObject()->className();
    QString text;
    if (auto* skinned = qobject_cast<SkinnedButton*>(w))
        text = skinned->Caption();
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        text = b->text();
    else if (auto* l = qobject_cast<QLabel*>(w))
        text = l->text().left(20);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        text = c->currentText();
    const QRect r = Place_In(w, window);
    return QString("%1 \"%2\" at %3,%4")
        .arg(w->metaObject()->className(), text)
        .arg(r.left())
        .arg(r.top())
        .toStdString();
}

// Tab from the first control in reading order, once round.
void Expect_Reading_Order(QWidget* window)
{
    window->show();
    // A tool window over another is not made active by the offscreen platform.
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const std::vector<QWidget*> expected = In_Reading_Order(Tab_Stops(window), window);
    ASSERT_GE(expected.size(), 1u);
    expected.front()->setFocus(Qt::TabFocusReason);
    std::string walked = Describe(Control_Of(QApplication::focusWidget(), window), window) + "\n";
    for (size_t i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked += Describe(Control_Of(QApplication::focusWidget(), window), window) + "\n";
    }
    std::string wanted;
    for (QWidget* w : expected)
        wanted += Describe(w, window) + "\n";
    wanted += Describe(expected.front(), window) + "\n";
    EXPECT_TRUE(walked == wanted) << "Tab walks:\n" << walked << "the eye reads:\n" << wanted;
}

class TabOrderTest : public testing::Test {
protected:
    void SetUp() override
    {
        Set_Program_Path(dir / "kelvo");
        menu = std::make_unique<MenuForm>(divers, input.joysticks);
        menu->Load();
        menu->show();
    }
    void TearDown() override
    {
        menu.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A past Epreuve 2 with its cues, as the results show it.
    FinishedRun Shown_Run()
    {
        const StoredRun run = testing_support::Made_Up_Run(2, 3, 1);
        return FinishedRun{.NumEpreuve = 2,
                           .Record = run.record,
                           .timing = RunTiming{},
                           .cues = testing_support::Made_Up_Cues(run.record),
                           .plan = Epreuve_Plan(2),
                           .pace = std::nullopt};
    }

    testing_support::TempDir dir;
    Divers divers;
    FakeInput input;
    std::unique_ptr<MenuForm> menu;
};

TEST_F(TabOrderTest, TheMenu)
{
    Expect_Reading_Order(menu.get());
}

TEST_F(TabOrderTest, OptionsAndReglages)
{
    input.joysticks.Plug(0, 5, 7);
    Detect_Joysticks(input.joysticks, divers.commands);
    auto* options = new OptionForm(menu.get(), divers, input.services, menu->Pictures());
    {
        SCOPED_TRACE("Options");
        Expect_Reading_Order(options);
    }
    options->Materiel(3)->setCurrentIndex(DeviceJoystick1);
    {
        SCOPED_TRACE("Options with a joystick");
        Expect_Reading_Order(options);
    }
    QTest::mouseClick(options->Buttons().Button(OptionForm::ReglagesButton(3)), Qt::LeftButton);
    ASSERT_NE(options->Reglages(), nullptr);
    SCOPED_TRACE("Réglages");
    Expect_Reading_Order(options->Reglages());
}

TEST_F(TabOrderTest, Practice)
{
    auto* practice = new PracticeForm(menu.get(), divers.skin, menu->Pictures(),
                                      PracticeMemory{.passed = {}, .lastFree = Default_Free_Plan(), .lastTry = {}});
    {
        SCOPED_TRACE("Parcours");
        Expect_Reading_Order(practice);
    }
    QTest::mouseClick(practice->LibreChoice(), Qt::LeftButton);
    ASSERT_TRUE(practice->LibreChoice()->isChecked());
    SCOPED_TRACE("Libre");
    Expect_Reading_Order(practice);
}

// The yellow frame the skinned buttons show with the focus, on the two
// controls of "Parcours": its choice and the list of levels.
TEST_F(TabOrderTest, TheFocusShowsOnParcoursAndOnTheLevelList)
{
    for (const int skin : {1, 2}) {
        SCOPED_TRACE(skin == 1 ? "Air" : "Terre");
        menu->ComboSkin()->setCurrentIndex(skin - 1);
        QPointer<PracticeForm> practice = new PracticeForm(
            menu.get(), divers.skin, menu->Pictures(),
            PracticeMemory{.passed = {}, .lastFree = Default_Free_Plan(), .lastTry = {}});
        practice->show();
        QApplication::setActiveWindow(practice);
        ASSERT_TRUE(QTest::qWaitForWindowActive(practice));
        QWidget* choice = practice->ParcoursChoice();
        QWidget* list = practice->LevelList();
        // Whether the dialog's picture shows yellow on the left edge of a
        // control, within its two outer columns (a style sheet's border may
        // fall between pixels and be blended a little).
        const auto framed = [&](QWidget* w) {
            const QImage picture = practice->grab().toImage();
            for (int x = w->x(); x < w->x() + 2; ++x) {
                const QColor c = picture.pixelColor(x, w->y() + w->height() / 2);
                if (c.red() >= 215 && c.green() >= 215 && c.blue() <= 40)
                    return true;
            }
            return false;
        };
        EXPECT_FALSE(framed(choice));
        ASSERT_TRUE(list->hasFocus());
        EXPECT_TRUE(framed(list));

        QTest::keyClick(list, Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_TRUE(choice->hasFocus());
        EXPECT_TRUE(framed(choice));
        EXPECT_FALSE(framed(list));

        QTest::keyClick(choice, Qt::Key_Tab);
        ASSERT_TRUE(list->hasFocus());
        EXPECT_FALSE(framed(choice));
        EXPECT_TRUE(framed(list));
        practice->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(TabOrderTest, Progression)
{
    SqliteHistory history(":memory:");
    testing_support::Fill_History(history, 6);
    ProgressionForm progress(history, divers.skin, menu->Pictures(), {});
    Expect_Reading_Order(&progress);
}

TEST_F(TabOrderTest, ResultsAndDetails)
{
    ResultatForm results(Shown_Run(), divers.skin, menu->Pictures(), {});
    {
        SCOPED_TRACE("results");
        Expect_Reading_Order(&results);
    }
    results.Open_Details();
    ASSERT_NE(results.Details(), nullptr);
    SCOPED_TRACE("Détails");
    Expect_Reading_Order(results.Details());
}

TEST_F(TabOrderTest, HelpAndPresentation)
{
    const auto blocks = Read_Help_File(KELVO_HELP_DOCUMENT);
    ASSERT_TRUE(blocks);
    HelpForm help(nullptr, divers.skin, menu->Pictures(), *blocks);
    {
        SCOPED_TRACE("help");
        Expect_Reading_Order(&help);
    }
    PresentationForm presentation(nullptr, divers.skin, menu->Pictures());
    SCOPED_TRACE("presentation");
    Expect_Reading_Order(&presentation);
}

TEST_F(TabOrderTest, QuestionAndAbout)
{
    QuestionForm* question = Silent_Test_Question(menu.get(), divers.skin, menu->Pictures(), Epreuve_Plan(2));
    {
        SCOPED_TRACE("question");
        Expect_Reading_Order(question);
    }
    question->close();
    auto* about = new AboutForm(menu.get(), divers.skin, menu->Pictures());
    SCOPED_TRACE("About");
    Expect_Reading_Order(about);
}

}  // namespace
}  // namespace kelvo
