#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "common/Divers.h"
#include "common/Parcours.h"
#include "results/ResultFigures.h"
#include "results/window/DetailsForm.h"
#include "results/window/GraphBox.h"
#include "results/window/ReactionCharts.h"
#include "results/window/ResultatForm.h"
#include "results/window/StripBar.h"
#include "support/TextContrast.h"
#include "ui/Artwork.h"
#include "ui/SkinColors.h"
#include "ui/SkinnedButton.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {
namespace {

// A short Epreuve 2: two steps of an untouched indicator 2 (height 20, then
// -30), one high tone answered right after 290 ms, the memory answers.
void Fill_Small_Record(TestRecord& Record)
{
    for (int row = 1; row <= 40; ++row) {
        Record.SetInt32(TimeColumn, row, (row - 1) * 30);
        Record.SetSingle(Height1Column, row, row <= 20 ? 20.0f : -30.0f);
    }
    Record.SetInt16(StepMarkColumn, 21, 1);
    Record.SetInt16(StepMarkColumn, 41, 1);
    // Indicator 2 brought back at once after each deflection.
    Record.SetSingle(Height2Column, 1, 10);
    Record.SetSingle(Height2Column, 21, -10);
    Record.SetInt32(ReactionColumn, 10, 20);
    Record.SetInt16(ToneColumn, 20, 1);
    Record.SetInt16(PressColumn, 20, 1);
    Record.SetInt32(ReactionColumn, 20, 290);
    const float shown[4] = {3, 8, 0, 42};
    const double typed[4] = {3, 8, 0, 24};
    for (int k = 0; k < 4; ++k) {
        Record.SetSingle(MemoryColumn, k + 1, shown[k]);
        Record.SetDouble(MemoryColumn, k + 6, typed[k]);
    }
    Record.SetInt16(MemoryColumn, 5, 4);
    Record.SetDouble(MemoryColumn, 10, 5);
    Record.SampleIndex = 6001;
}

// The items of a detail that lists several: no-break blanks inside an item.
QString Items(const QStringList& items)
{
    QStringList unbroken;
    for (QString item : items)
        unbroken << item.replace(' ', QChar(0x00A0));
    return unbroken.join(" · ");
}

int Pixels_Of(const QImage& image, uint32_t bgr)
{
    const QRgb wanted = qRgb(static_cast<int>(bgr & 0xFF), static_cast<int>(bgr >> 8 & 0xFF),
                             static_cast<int>(bgr >> 16 & 0xFF));
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF);
    return n;
}

class ResultatFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        Build_Skin_Colors(skin);
        skin.SkinType = 2;
        Fill_Small_Record(Record);
    }
    void TearDown() override
    {
        delete form;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ResultatForm& Open()
    {
        form = new ResultatForm(
            FinishedRun{.NumEpreuve = epreuve,
                        .Record = Record,
                        .timing = timing,
                        .cues = cues,
                        .plan = plan.value_or(Epreuve_Plan(epreuve)),
                        .pace = pace},
            skin, pictures, [this] { ++menuShown; }, [this] { ++quitCalls; });
        form->show();
        return *form;
    }
    static std::string Text(QLabel* label) { return label->text().toStdString(); }

    TestRecord Record;
    int16_t epreuve = 2;
    std::optional<RunPlan> plan;  // a practice run's, with epreuve 0
    std::optional<PaceReached> pace;
    RunTiming timing;
    std::optional<CueList> cues;
    Skin skin;
    SkinPictures pictures;
    QPointer<ResultatForm> form;
    int menuShown = 0;
    int quitCalls = 0;
};

TEST_F(ResultatFormTest, LoadShowsTheFiguresAndTheFirstSecondsOfTheGraph)
{
    ResultatForm& w = Open();
    EXPECT_EQ(w.windowTitle(), "Kelvo : Résultats du test");
    EXPECT_EQ(w.size(), QSize(673, 458));
    EXPECT_EQ(Text(w.MoyenneLBL(2)), "Commande 1: vitesse= 1, précision= .6");
    EXPECT_EQ(Text(w.MoyenneLBL(3)), "Commande 2: vitesse= .05, précision= 0");
    EXPECT_EQ(Text(w.MoyenneLBL(1)), "Commande 1: vitesse= -, précision= 0");
    EXPECT_EQ(Text(w.MoyenneLBL(5)), "Temps moyen de réaction aux sons: 290ms\n     Taux d'erreurs: 0/ 1");
    EXPECT_EQ(Text(w.MemoireLBL(1)), "La forme lumineuse est apparue 4 fois,\n     vous l'avez reconnu 5 fois.");
    EXPECT_EQ(Text(w.MemoireLBL(2)),
              "Suite de nombres: 3 , 8 , 0 , 42 ,\n     vous avez entré: 3 , 8 , 0 , 24 ,\n     nombre d'erreurs: 1");
    EXPECT_TRUE(w.MoyenneLBL(5)->isVisible());
    EXPECT_TRUE(w.CheckVar(5)->isVisible());

    EXPECT_EQ(Text(w.ZoomLBL()), "Zoom x 100");
    EXPECT_EQ(Text(w.XminLBL()), "T= 0sec");
    EXPECT_EQ(Text(w.XmaxLBL()), "T= 1.77sec");
    EXPECT_EQ(w.ZoomScroll()->value(), 100);
    EXPECT_EQ(w.PosXscroll()->maximum(), 5941);
    EXPECT_EQ(w.PosXscroll()->pageStep(), 60);
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(w.CheckVar(i)->isChecked()) << i;

    EXPECT_TRUE(w.TimerText().isActive());
    EXPECT_EQ(w.TimerText().interval(), 10);
    EXPECT_EQ(w.TimerAttente().interval(), 1000);
    EXPECT_FALSE(w.Strip().BarScrolling());
    EXPECT_EQ(w.Buttons().HoverButton(), 0);
    // Loading reads the record and leaves it as it was.
    EXPECT_EQ(w.Finished().Record.Get(MemoryColumn, 4), 42);
}

TEST_F(ResultatFormTest, ANoticeUnderTheFiguresOnlyWhenTheRunWasMeasuredBadly)
{
    EXPECT_FALSE(Open().NoticeLBL()->isVisible());
    delete form;

    for (int16_t skinType : {1, 2}) {
        skin.SkinType = skinType;
        timing = {.longestGapMs = 45, .emptyRows = 1, .soundPlayed = false};
        ResultatForm& w = Open();
        QLabel* notice = w.NoticeLBL();
        EXPECT_TRUE(notice->isVisible());
        // Whole, or without its figure where the fonts are wider; then the
        // tooltip gives it whole.
        const QString line = "Attention\u00a0: sons non joués, mesure perturbée (45 ms)";
        EXPECT_TRUE(notice->text() == line || notice->text() == "Attention\u00a0: sons non joués, mesure perturbée")
            << Text(notice);
        EXPECT_TRUE(notice->toolTip().contains("Aucune sortie audio"));
        EXPECT_EQ(notice->text() == line, !notice->toolTip().startsWith(line));
        // Inside the movements' frame, under the tone figures, left of its "?".
        EXPECT_GE(notice->y(), w.MoyenneLBL(5)->geometry().bottom());
        EXPECT_LE(notice->geometry().bottom(), 432);
        EXPECT_LT(notice->geometry().right(), w.Buttons().Button(2)->x());
        delete form;
    }
}

// The tones were not played: the tone line says so, and the details leave
// out the reaction times with a line that says why; a test and a practice
// run with tones alike.
TEST_F(ResultatFormTest, TonesNotPlayedShowNoReactionTime)
{
    const struct {
        const char* what;
        int16_t epreuve;
        std::optional<RunPlan> plan;
    } cases[] = {
        {"a silent Epreuve 2", 2, std::nullopt},
        {"a silent practice with tones", 0,
         RunPlan{.tasks = TaskSet{.lever = true, .tones = true}, .durationMs = 60'000, .stepMs = 2000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        epreuve = c.epreuve;
        plan = c.plan;
        timing = {.soundPlayed = false};
        ResultatForm& w = Open();
        EXPECT_TRUE(w.MoyenneLBL(5)->isVisible());
        EXPECT_EQ(w.MoyenneLBL(5)->text(), Caption_Text(SilentToneCaption));
        EXPECT_FALSE(w.MoyenneLBL(5)->text().contains("ms"));
        w.Open_Details();
        DetailsForm* panel = w.Details();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->Titles().contains("TEMPS DE RÉACTION AUX SONS"));
        EXPECT_EQ(panel->Figure("TEMPS DE RÉACTION AUX SONS", "Médiane"), nullptr);
        ASSERT_NE(panel->Note(), nullptr);
        EXPECT_EQ(panel->Note()->text(), SilentDetailsNote);
        EXPECT_EQ(panel->findChildren<ReactionChart*>().size(), 0);
        EXPECT_TRUE(panel->Note()->isVisible());
        panel->close();
        delete form;
    }
}

// A line about the run too long for its room never runs under the "?"
// beside it: it gives up its figure in brackets, then ends in "…".
TEST_F(ResultatFormTest, TheNoticeNeverRunsUnderTheQuestionMark)
{
    ResultatForm& w = Open();
    const QFontMetrics metrics(w.NoticeLBL()->font());
    const QString line = "Attention\u00a0: sons non joués, mesure perturbée (45 ms)";
    const QString bare = "Attention\u00a0: sons non joués, mesure perturbée";
    const struct {
        const char* what;
        int room;
        QString shown;
    } cases[] = {
        {"room enough", metrics.horizontalAdvance(line), line},
        {"a pixel short", metrics.horizontalAdvance(line) - 1, bare},
        {"short of the words too", metrics.horizontalAdvance(bare) - 1,
         metrics.elidedText(bare, Qt::ElideRight, metrics.horizontalAdvance(bare) - 1)},
    };
    for (const auto& c : cases) {
        const QString shown = ResultatForm::Fitted_Notice(line, metrics, c.room);
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_LE(metrics.horizontalAdvance(shown), c.room) << c.what;
    }
    EXPECT_TRUE(ResultatForm::Fitted_Notice(bare + "…", metrics, 40).endsWith("…"));
}

TEST_F(ResultatFormTest, EachFigureSaysWhatItMeasuresAndWhichWayIsBetter)
{
    ResultatForm& w = Open();
    const struct {
        QLabel* label;
        const char* says;
    } cases[] = {
        {w.MoyenneLBL(1), "Inclinaison de l'indicateur 1"},
        {w.MoyenneLBL(1), "plus le nombre est bas, mieux c'est"},
        {w.MoyenneLBL(4), "Position horizontale de l'indicateur 3"},
        {w.MoyenneLBL(5), "Plus ils sont bas, mieux c'est"},
        {w.MemoireLBL(1), "doivent être égaux"},
        {w.MemoireLBL(2), "Zéro erreur est le mieux"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.label->toolTip().contains(QString::fromUtf8(c.says)))
            << c.says << " in " << c.label->toolTip().toStdString();
}

TEST_F(ResultatFormTest, EpreuveOneHidesTonesAndNumbers)
{
    epreuve = 1;
    ResultatForm& w = Open();
    EXPECT_FALSE(w.CheckVar(5)->isVisible());
    EXPECT_FALSE(w.CheckVar(5)->isEnabled());
    EXPECT_TRUE(w.CheckVar(5)->isChecked());
    EXPECT_FALSE(w.CheckLBL(5)->isVisible());
    EXPECT_FALSE(w.MoyenneLBL(5)->isVisible());
    EXPECT_FALSE(w.MemoireLBL(2)->isVisible());
    EXPECT_EQ(Text(w.MoyenneLBL(5)), "Temps  : _ms , taux d'erreur : _");
    EXPECT_TRUE(w.MemoireLBL(1)->isVisible());
}

TEST_F(ResultatFormTest, ScrollBarsMoveTheGraphAndItsLabels)
{
    ResultatForm& w = Open();
    const struct {
        int zoom;
        int positionMaximum;
        int pageStep;
        const char* zoomText;
        const char* xmax;
    } cases[] = {
        {1, 1, 1, "Zoom x 1", "T= 179.97sec"},
        {2, 3001, 31, "Zoom x 2", "T= 89.97sec"},
        {500, 5989, 60, "Zoom x 500", "T= .33sec"},
        {100, 5941, 60, "Zoom x 100", "T= 1.77sec"},
    };
    for (const auto& c : cases) {
        w.ZoomScroll()->setValue(c.zoom);
        EXPECT_EQ(w.PosXscroll()->maximum(), c.positionMaximum) << c.zoom;
        EXPECT_EQ(w.PosXscroll()->pageStep(), c.pageStep) << c.zoom;
        EXPECT_EQ(Text(w.ZoomLBL()), c.zoomText);
        EXPECT_EQ(Text(w.XminLBL()), "T= 0sec");
        EXPECT_EQ(Text(w.XmaxLBL()), c.xmax);
        EXPECT_DOUBLE_EQ(w.Picture().width, 180000.0 / c.zoom);
    }

    // A page click on the position bar moves by its large step.
    w.PosXscroll()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(w.Navigation().FirstRow(), 61);
    EXPECT_EQ(Text(w.XminLBL()), "T= 1.8sec");
    EXPECT_EQ(Text(w.XmaxLBL()), "T= 3.6sec");
    EXPECT_EQ(w.Picture().left, 1800);

    // Zooming from there goes back to the start; the label names the edge.
    w.ZoomScroll()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(w.PosXscroll()->value(), 1);
    EXPECT_EQ(Text(w.ZoomLBL()), "Zoom x 99");
    EXPECT_EQ(Text(w.XminLBL()), "T= 0sec");
    EXPECT_EQ(Text(w.XmaxLBL()), "T= 1.8sec");
}

TEST_F(ResultatFormTest, UncheckingABoxRemovesItsCurve)
{
    ResultatForm& w = Open();
    const uint32_t lightBlue = CheckVarColours[2];
    EXPECT_GT(Pixels_Of(w.Graphe()->Image(), lightBlue), 50);
    EXPECT_GT(Pixels_Of(w.Graphe()->Image(), CheckVarColours[5]), 10);  // the tone bar

    QTest::mouseClick(w.CheckVar(2), Qt::LeftButton);
    EXPECT_FALSE(w.CheckVar(2)->isChecked());
    EXPECT_EQ(Pixels_Of(w.Graphe()->Image(), lightBlue), 0);
    EXPECT_GT(Pixels_Of(w.Graphe()->Image(), CheckVarColours[3]), 10);

    for (int i : {1, 3, 4, 5})
        QTest::mouseClick(w.CheckVar(i), Qt::LeftButton);
    // Only the axis is left, and no step marker without a curve.
    EXPECT_EQ(w.Picture().strokes.size(), 1u);
    EXPECT_EQ(Pixels_Of(w.Graphe()->Image(), GraphMarkerColour), 0);
    EXPECT_EQ(Pixels_Of(w.Graphe()->Image(), CheckVarColours[5]), 0);
    EXPECT_GE(Pixels_Of(w.Graphe()->Image(), GraphAxisColour), 295);
}

TEST_F(ResultatFormTest, HelpButtonStartsItsTextAtOnce)
{
    ResultatForm& w = Open();
    QTest::mouseClick(w.Buttons().Button(3), Qt::LeftButton);
    EXPECT_EQ(w.Strip().BarText(), Help_Text(3));
    EXPECT_TRUE(w.Strip().BarScrolling());
    EXPECT_EQ(w.Strip().BarX(), 688);
    EXPECT_EQ(w.Buttons().Look(3), ButtonLook::Pressed);

    // The text scrolls in from the right, two pixels a step of its timer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Strip().BarX() < 660; }, 5000));
    EXPECT_EQ(w.Strip().BarX() % 2, 0);
    const QImage strip = w.PictureBAR()->grab().toImage();
    int red = 0;
    for (int x = 0; x < strip.width(); ++x)
        for (int y = 0; y < 18; ++y) {
            const QColor c = strip.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_GT(red, 20);

    // The bare window resets the looks.
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 450), QPointF(300, 450), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &move);
    EXPECT_EQ(w.Buttons().Look(3), ButtonLook::Rest);
}

TEST_F(ResultatFormTest, RetourShowsTheMenu)
{
    ResultatForm& w = Open();
    QTest::mouseClick(w.Buttons().Button(4), Qt::LeftButton);
    EXPECT_EQ(menuShown, 1);
    EXPECT_EQ(quitCalls, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST_F(ResultatFormTest, CloseBoxShowsTheMenu)
{
    ResultatForm& w = Open();
    w.close();
    EXPECT_EQ(menuShown, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST_F(ResultatFormTest, QuitterEndsWithoutTheMenu)
{
    ResultatForm& w = Open();
    QTest::mouseClick(w.Buttons().Button(5), Qt::LeftButton);
    EXPECT_EQ(quitCalls, 1);
    EXPECT_EQ(menuShown, 0);
    EXPECT_FALSE(w.Finished().Record.IsBlank());
}

TEST_F(ResultatFormTest, ExporterAsksForTheExportAndARunNotKeptIsSaidSo)
{
    ResultatForm& w = Open();
    SkinnedButton* exporter = w.Buttons().Button(6);
    EXPECT_EQ(exporter->Caption(), "Exporter");
    // On the line of "Retour" and "Quitter", between them, after "Détails".
    EXPECT_EQ(exporter->geometry(), QRect(511, 416, 62, 17));
    EXPECT_EQ(w.Buttons().Button(7)->geometry(), QRect(444, 416, 62, 17));
    EXPECT_EQ(w.Buttons().Button(4)->geometry(), QRect(360, 416, 81, 17));
    EXPECT_EQ(w.Buttons().Button(5)->geometry(), QRect(576, 416, 81, 17));
    QSignalSpy exports(&w, &ResultatForm::ExportRequested);
    QTest::mouseClick(exporter, Qt::LeftButton);
    EXPECT_EQ(exports.count(), 1);
    EXPECT_EQ(menuShown, 0);
    EXPECT_FALSE(w.Finished().Record.IsBlank());

    EXPECT_FALSE(w.AvisLBL()->isVisible());
    w.Show_Not_Kept();
    EXPECT_TRUE(w.AvisLBL()->isVisible());
    EXPECT_EQ(w.AvisLBL()->text(), "Test non conservé dans l'historique.");
    // Inside the memory frame, clear of its "?".
    EXPECT_LE(w.AvisLBL()->geometry().right(), 620);
    EXPECT_GE(w.AvisLBL()->geometry().top(), w.MemoireLBL(2)->geometry().bottom());
}

// A practice run that could not be kept is called a practice run, in the
// same room as a test's line.
TEST_F(ResultatFormTest, APracticeRunNotKeptIsSaidToBeOne)
{
    plan = RunPlan{.tasks = Epreuve2Tasks, .durationMs = 90'000, .stepMs = 2000};
    epreuve = 0;
    ResultatForm& w = Open();
    w.Show_Not_Kept();
    EXPECT_TRUE(w.AvisLBL()->isVisible());
    EXPECT_EQ(w.AvisLBL()->text(), "Entraînement non conservé dans l'historique.");
    EXPECT_LE(w.AvisLBL()->geometry().right(), 620);
    EXPECT_GE(w.AvisLBL()->geometry().top(), w.MemoireLBL(2)->geometry().bottom());
}

// Once "Exporter" has written its file, the line under the memory figures
// names it, in place of the line that says the run was not kept; a long name
// is shortened in its middle so that the line stays clear of the frame's "?".
TEST_F(ResultatFormTest, AnExportSaysWhichFileItWrote)
{
    const struct {
        bool kept;
        const char* path;
        const char* line;
    } cases[] = {
        {true, "/home/u/Documents/kelvo-2026-12-16-2330.pdf",
         "Rapport exporté dans\n«\u00a0kelvo-2026-12-16-2330.pdf\u00a0»."},
        {true, "/tmp/brut.csv", "Enregistrement brut exporté dans\n«\u00a0brut.csv\u00a0»."},
        {false, "/tmp/r.pdf", "Rapport exporté dans\n«\u00a0r.pdf\u00a0»."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ResultatForm& w = Open();
        if (!c.kept)
            w.Show_Not_Kept();
        const int foot = w.AvisLBL()->geometry().bottom();
        w.Show_Exported(c.path);
        EXPECT_TRUE(w.AvisLBL()->isVisible());
        EXPECT_EQ(w.AvisLBL()->text(), QString::fromUtf8(c.line));
        EXPECT_LE(w.AvisLBL()->geometry().right(), 620);
        EXPECT_GE(w.AvisLBL()->geometry().top(), w.MemoireLBL(2)->geometry().bottom());
        if (!c.kept) {
            EXPECT_EQ(w.AvisLBL()->geometry().bottom(), foot) << "the second line grows upwards";
        }
        delete form;
    }
    ResultatForm& w = Open();
    w.Show_Exported("/tmp/un-nom-de-fichier-vraiment-beaucoup-trop-long-pour-la-ligne-des-resultats.pdf");
    EXPECT_LE(w.AvisLBL()->geometry().right(), 620);
    EXPECT_TRUE(w.AvisLBL()->text().contains("…")) << w.AvisLBL()->text().toStdString();
    EXPECT_TRUE(w.AvisLBL()->text().endsWith("resultats.pdf\u00a0»."));
}

// "Détails" opens a panel over the results with the figures of the run: the
// small record's one answer in 290 ms, indicator 2 brought back at once after
// each of its two deflections, and the tone that rang to the end (from the
// run's cue list). Escape closes it and leaves the results as they were.
TEST_F(ResultatFormTest, DetailsOpensAPanelWithTheRunsFiguresThatEscapeCloses)
{
    pictures = SkinPictures::Load();  // the skins' own, to read the texts on
    for (int16_t skinType : {1, 2}) {
        SCOPED_TRACE(skinType);
        skin.SkinType = skinType;
        cues = CueList{{{270, 1}, {1500, 2}}, {}, {}};
        ResultatForm& w = Open();
        ASSERT_EQ(w.Buttons().Button(7)->Caption(), "Détails");
        EXPECT_EQ(w.Details(), nullptr) << "nothing computed before it is asked";
        QTest::mouseClick(w.Buttons().Button(7), Qt::LeftButton);
        QPointer<DetailsForm> panel = w.Details();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
        EXPECT_EQ(panel->windowTitle(), "Kelvo\u00a0: Détails du test");
        EXPECT_TRUE(panel->isModal());
        // Its texts and its "Fermer" stand out 4.5:1 from what lies behind them.
        EXPECT_EQ(::testing_support::Texts_Below(panel).join("; ").toStdString(), "");

        const QString reactions = "TEMPS DE RÉACTION AUX SONS";
        const struct {
            QString title, label, figure;
        } cases[] = {
            {reactions, "Médiane", "290\u00a0ms"},
            {reactions, "Sons sans réponse", "1"},
            {reactions, "Réponses avec le mauvais bouton", "0"},
            {"TEMPS DE RATTRAPAGE", "Position verticale de l'indicateur 2",
             Items({"30 ms", "jamais revenu 0 %", "0 dépassement"})},
            {"CE QUE COÛTE CHAQUE SIGNAL", "Signaux pendant l'épreuve", Items({"2 sons", "0 forme", "0 nombre"})},
            {"CE QUE COÛTE CHAQUE SIGNAL", "Position verticale de l'indicateur 2",
             Items({"après un son : —", "après une forme : —", "après un nombre : —"})},
        };
        for (const auto& c : cases) {
            QLabel* figure = panel->Figure(c.title, c.label);
            ASSERT_NE(figure, nullptr) << c.label.toStdString();
            EXPECT_EQ(figure->text(), c.figure) << c.label.toStdString();
            EXPECT_TRUE(figure->isVisible());
            EXPECT_FALSE(figure->toolTip().isEmpty());
        }
        EXPECT_TRUE(panel->Figure("TEMPS DE RATTRAPAGE", "Position verticale de l'indicateur 2")
                        ->toolTip()
                        .contains("plus c'est bas, mieux c'est"));
        // Indicator 3 was never thrown off its mark: no line of its own.
        EXPECT_EQ(panel->Figure("TEMPS DE RATTRAPAGE", "Position horizontale de l'indicateur 3"), nullptr);
        // The whole panel fits on the test's screen.
        EXPECT_LE(panel->height(), 740);

        // "Fermer" has the keyboard; Escape closes the panel.
        EXPECT_EQ(QApplication::focusWidget(), panel->Buttons().Button(1));
        QTest::keyClick(panel, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(panel.isNull());
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(menuShown, 0);
        delete form;
    }
}

// A past run, read back from the history, has no cue list: what needs one shows "—".
TEST_F(ResultatFormTest, DetailsOfAPastRunShowADashWhereTheCuesAreNeeded)
{
    ResultatForm& w = Open();
    w.Open_Details();
    ASSERT_NE(w.Details(), nullptr);
    EXPECT_EQ(w.Details()->Figure("TEMPS DE RÉACTION AUX SONS", "Sons sans réponse")->text(), "—");
    EXPECT_EQ(w.Details()->Figure("CE QUE COÛTE CHAQUE SIGNAL", "Signaux pendant l'épreuve")->text(), "—");
    w.Details()->close();

    delete form;
    epreuve = 1;
    ResultatForm& one = Open();
    one.Open_Details();
    EXPECT_EQ(one.Details()->Figure("TEMPS DE RÉACTION AUX SONS", "Médiane"), nullptr) << "no tones in Epreuve 1";
    EXPECT_NE(one.Details()->Figure("LES TROIS TIERS DE L'ÉPREUVE", "Position verticale de l'indicateur 2"), nullptr);
}

// The details name the run they are of, a test or a practice run, in their
// title and the caption of the chart of the reaction times over the run; the
// chart says, when the pointer rests on it, the span of the run it shows: a
// test's three minutes, a practice run's own length.
TEST_F(ResultatFormTest, TheDetailsSayTheRunsKindAndOwnLength)
{
    const struct {
        std::optional<RunPlan> plan;
        const char* span;
        QString title;
        QString overRun;
    } cases[] = {
        {std::nullopt, "(de 0 à 3\u00a0minutes)", "Kelvo\u00a0: Détails du test", "Au fil de l'épreuve"},
        {RunPlan{.tasks = {.stick = true, .tones = true}, .durationMs = 60'000, .stepMs = 2000},
         "(de 0 à 1\u00a0minute)", "Kelvo\u00a0: Détails de l'entraînement", "Au fil de l'entraînement"},
        {RunPlan{.tasks = {.lever = true, .tones = true}, .durationMs = 120'000, .stepMs = 2000},
         "(de 0 à 2\u00a0minutes)", "Kelvo\u00a0: Détails de l'entraînement", "Au fil de l'entraînement"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.span);
        plan = c.plan;
        epreuve = c.plan ? 0 : 2;
        ResultatForm& w = Open();
        QTest::mouseClick(w.Buttons().Button(7), Qt::LeftButton);
        ASSERT_NE(w.Details(), nullptr);
        EXPECT_EQ(w.Details()->windowTitle(), c.title);
        QStringList captions;
        for (const QLabel* label : w.Details()->findChildren<QLabel*>())
            captions << label->text();
        EXPECT_TRUE(captions.contains(c.overRun)) << captions.join(" | ").toStdString();
        EXPECT_FALSE(captions.contains(c.plan ? "Au fil de l'épreuve" : "Au fil de l'entraînement"));
        const auto charts = w.Details()->findChildren<ReactionChart*>();
        ASSERT_EQ(charts.size(), 2);
        EXPECT_TRUE(charts[1]->toolTip().contains(c.span)) << charts[1]->toolTip().toStdString();
        w.Details()->close();
        delete form;
    }
}

// A practice run's panel, and the buttons that open it and export the run,
// speak of the practice run, never of a test, in whatever they show or say
// under the pointer; a test's keep their words.
TEST_F(ResultatFormTest, APracticeRunsDetailsNeverSayEpreuve)
{
    cues = CueList{{{270, 1}, {1500, 2}}, {}, {}};
    for (int16_t skinType : {1, 2}) {
        for (const bool practice : {true, false}) {
            SCOPED_TRACE(std::to_string(skinType) + (practice ? " practice" : " test"));
            skin.SkinType = skinType;
            plan = practice ? std::optional(RunPlan{.tasks = Epreuve2Tasks, .durationMs = 90'000, .stepMs = 2000})
                            : std::nullopt;
            epreuve = practice ? 0 : 2;
            ResultatForm& w = Open();
            const QString opener = w.Buttons().Button(7)->toolTip();
            EXPECT_TRUE(
                opener.contains(practice ? "les trois tiers de l'entraînement" : "les trois tiers de l'épreuve"))
                << opener.toStdString();
            EXPECT_EQ(w.Buttons().Button(6)->toolTip(),
                      practice ? "Enregistrer le rapport d'entraînement (PDF) ou son enregistrement brut (CSV)"
                               : "Enregistrer le rapport du test (PDF) ou son enregistrement brut (CSV)");
            QTest::mouseClick(w.Buttons().Button(7), Qt::LeftButton);
            QPointer<DetailsForm> panel = w.Details();
            ASSERT_NE(panel, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));

            QStringList texts{panel->windowTitle(), opener};
            for (const QWidget* widget : panel->findChildren<QWidget*>()) {
                texts << widget->toolTip();
                if (const auto* label = qobject_cast<const QLabel*>(widget))
                    texts << label->text();
            }
            const QString all = texts.join(" | ");
            EXPECT_EQ(all.contains("preuve", Qt::CaseInsensitive), !practice) << all.toStdString();
            const QString thirds = practice ? "LES TROIS TIERS DE L'ENTRAÎNEMENT" : "LES TROIS TIERS DE L'ÉPREUVE";
            const QString cueCount = practice ? "Signaux pendant l'entraînement" : "Signaux pendant l'épreuve";
            EXPECT_NE(panel->Figure(thirds, "Position verticale de l'indicateur 2"), nullptr);
            ASSERT_NE(panel->Figure("CE QUE COÛTE CHAQUE SIGNAL", cueCount), nullptr);
            EXPECT_EQ(panel->Figure("CE QUE COÛTE CHAQUE SIGNAL", cueCount)->text(),
                      Items({"2 sons", "0 forme", "0 nombre"}));

            QTest::keyClick(panel, Qt::Key_Escape);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(panel.isNull());
            delete form;
        }
    }
}

// A practice run's graph spans the run's own length: at zoom 1 its curve
// crosses the whole box and the right-hand label names the run's end; it
// opens on the first 1.8 s as a test's does.
TEST_F(ResultatFormTest, APracticeRunsGraphSpansItsOwnLength)
{
    const struct {
        int32_t durationMs;
        const char* openingZoom;
        int positionMaximum;
        const char* end;
    } cases[] = {
        {60'000, "Zoom x 33", 1940, "T= 59.97sec"},
        {90'000, "Zoom x 50", 2941, "T= 89.97sec"},
        {120'000, "Zoom x 66", 3940, "T= 119.97sec"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.durationMs);
        const int32_t rows = c.durationMs / TestRecord::RowMs;
        Record = TestRecord();
        for (int32_t row = 1; row <= rows; ++row) {
            Record.SetInt32(TimeColumn, row, (row - 1) * TestRecord::RowMs);
            Record.SetSingle(Height1Column, row, 20.0f);
        }
        Record.SampleIndex = rows + 1;
        epreuve = 0;
        plan = RunPlan{.tasks = {.stick = true}, .durationMs = c.durationMs, .stepMs = 2000};
        ResultatForm& w = Open();
        EXPECT_EQ(Text(w.ZoomLBL()), c.openingZoom);
        EXPECT_EQ(Text(w.XmaxLBL()), "T= 1.77sec");
        EXPECT_EQ(w.PosXscroll()->maximum(), c.positionMaximum);

        w.ZoomScroll()->setValue(1);
        EXPECT_EQ(Text(w.XminLBL()), "T= 0sec");
        EXPECT_EQ(Text(w.XmaxLBL()), c.end);
        EXPECT_EQ(w.PosXscroll()->maximum(), 1);
        EXPECT_DOUBLE_EQ(w.Picture().width, c.durationMs);
        // The curve of indicator 1's height reaches the box's right edge.
        const QImage image = w.Graphe()->Image();
        const QImage rightEdge = image.copy(image.width() * 9 / 10, 0, image.width() / 10, image.height());
        EXPECT_GT(Pixels_Of(rightEdge, CheckVarColours[2]), 10);
        delete form;
    }
}

// A practice run's settings, pace and verdict have a frame of their own,
// "ENTRAÎNEMENT", across the window under the test's three frames, whatever
// tasks were practised, in both skins: the window grows by it and the strip
// goes under it. The lines are shown whole, no other control meets the
// frame, and no number is parted from its unit at a line's end.
TEST_F(ResultatFormTest, APracticeRunsResultsHaveAFrameOfTheirOwn)
{
    const TaskSet all{true, true, true, true, true, true};
    const struct {
        const char* name;
        RunPlan plan;
    } cases[] = {
        {"level 1, not passed", Level_Plan(1)},
        {"level 6, not passed", Level_Plan(6)},
        {"every task, adaptive, at 150 %",
         {.tasks = all, .durationMs = 180'000, .stepMs = 2500, .amplitude = 150, .pace = PaceRule::Adaptive}},
        {"the tones alone", {.tasks = {.tones = true}, .durationMs = 60'000, .stepMs = 2000}},
        {"the pattern alone", {.tasks = {.pattern = true}, .durationMs = 120'000, .stepMs = 1500}},
        {"the lever and the numbers, adaptive",
         {.tasks = {.lever = true, .numbers = true}, .durationMs = 60'000, .stepMs = 1000, .pace = PaceRule::Adaptive}},
        {"the three commands at 50 %", {.tasks = EveryCommand, .durationMs = 60'000, .stepMs = 3000, .amplitude = 50}},
    };
    const QRect frame(16, 440, 641, 109);  // the frame's lines and its title
    for (const int16_t skinType : {1, 2})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", skin " + std::to_string(skinType));
            skin.SkinType = skinType;
            plan = c.plan;
            epreuve = 0;
            pace = c.plan.pace == PaceRule::Adaptive ? std::optional(PaceReached{1800, 2120}) : std::nullopt;
            ResultatForm& w = Open();
            EXPECT_EQ(w.size(), QSize(673, 574));
            EXPECT_EQ(w.PictureBAR()->geometry().top(), 556);
            QLabel* settings = w.PracticeLBL();
            ASSERT_NE(settings, nullptr);
            const QString whole = QString::fromStdString(Practice_Lines(w.Finished())).replace("\r\n", "\n");
            EXPECT_EQ(settings->text(), whole) << "shown whole";
            EXPECT_EQ(settings->toolTip(), "");
            EXPECT_TRUE(ResultatForm::Practice_Room().contains(settings->geometry()))
                << settings->geometry().bottom() << " " << settings->geometry().right();
            EXPECT_FALSE(QRegularExpression("\\d (s|min|ms|%)(\\W|$)").match(whole).hasMatch()) << whole.toStdString();
            EXPECT_EQ(whole.contains("\nNiveau à refaire\u00A0: "), c.plan.level != 0) << whole.toStdString();
            // Nothing else meets the frame but its title; every control lies
            // within the window.
            int titles = 0;
            for (QWidget* child : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (!child->isVisibleTo(&w) || child->isWindow())
                    continue;
                // The strip's lower 7 pixels lie outside the client area, as in a test.
                if (child != w.PictureBAR()) {
                    EXPECT_TRUE(w.rect().contains(child->geometry())) << child->metaObject()->className();
                }
                if (child == settings || !child->geometry().intersects(frame))
                    continue;
                auto* label = qobject_cast<QLabel*>(child);
                ASSERT_NE(label, nullptr) << child->metaObject()->className() << " in the frame";
                EXPECT_EQ(label->text(), "ENTRAÎNEMENT");
                EXPECT_LT(label->geometry().bottom(), ResultatForm::Practice_Room().top());
                // The accent of its Î lies within the label, which would cut it.
                const QFontMetrics metrics(label->font());
                EXPECT_GE(label->contentsRect().top() + metrics.ascent() + metrics.boundingRect(QString("Î")).top(), 0);
                ++titles;
            }
            EXPECT_EQ(titles, 1);
            delete form;
        }
}

// A test's results keep the test's layout: no practice frame, the strip at
// the window's foot.
TEST_F(ResultatFormTest, ATestHasNoPracticeFrame)
{
    for (const int16_t e : {int16_t{1}, int16_t{2}}) {
        epreuve = e;
        ResultatForm& w = Open();
        EXPECT_EQ(w.size(), QSize(673, 458));
        EXPECT_EQ(w.PracticeLBL(), nullptr);
        EXPECT_EQ(w.PictureBAR()->geometry(), QRect(0, 440, 673, 25));
        for (QLabel* label : w.findChildren<QLabel*>())
            EXPECT_NE(label->text(), "ENTRAÎNEMENT");
        delete form;
    }
}

}  // namespace
}  // namespace kelvo
