#include "app/Navigation.h"

#include <QEvent>
#include <QTimer>
#include <chrono>
#include <ctime>

#include "app/MenuForm.h"
#include "app/PracticeForm.h"
#include "app/ProgramInfo.h"
#include "commands/window/OptionForm.h"
#include "history/window/ProgressionForm.h"
#include "history/window/RunReport.h"
#include "results/LevelJudge.h"
#include "results/window/ResultatForm.h"
#include "run/TestRun.h"
#include "run/window/EcranForm.h"
#include "settings/PracticeSettings.h"
#include "ui/QuestionForm.h"
#include "ui/SkinColors.h"

namespace kelvo {

namespace {

// Shows `window` on top of the others, with the focus.
void Bring_Forward(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace

WindowWiring::WindowWiring(MenuForm& menu, Divers& divers, WindowServices services)
    : QObject(&menu), menu_(menu), divers_(divers), services_(std::move(services))
{
    connect(&menu_, &MenuForm::TestRequested, this,
            [this] { Start_Run(Epreuve_Plan(divers_.NumEpreuve), [this] { Open_Test_Window(); }); });
    connect(&menu_, &MenuForm::OptionsRequested, this, [this] {
        auto* options = new OptionForm(&menu_, divers_, services_.input, menu_.Pictures());
        connect(options, &OptionForm::SettingsNotSaved, &menu_, &MenuForm::Tell_Settings_Not_Saved);
        options->show();
    });
    connect(&menu_, &MenuForm::ProgressRequested, this, &WindowWiring::Open_Progress);
    connect(&menu_, &MenuForm::PracticeRequested, this, &WindowWiring::Open_Practice);
    // A timer of no interval fires whenever the menu has no event waiting.
    trendFill_.setInterval(0);
    connect(&trendFill_, &QTimer::timeout, this, &WindowWiring::Fill_Trends);
    menu_.installEventFilter(this);
    if (menu_.isVisible())
        trendFill_.start();
}

// The trends are filled only while the menu shows: a run starts from the
// menu, which hides first, and its timing is not to share the machine.
bool WindowWiring::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &menu_) {
        if (event->type() == QEvent::Show)
            trendFill_.start();
        else if (event->type() == QEvent::Hide)
            trendFill_.stop();
    }
    return QObject::eventFilter(watched, event);
}

// One batch; the timer stops once none is left, or when the history cannot
// be written now: it tries again the next time the menu shows.
void WindowWiring::Fill_Trends()
{
    const auto left = services_.history.Fill_Trends(TrendBatch);
    if (!left || *left == 0)
        trendFill_.stop();
}

void WindowWiring::Show_Menu()
{
    Bring_Forward(menu_);
}

// After the last answer: the run is kept in the history first, with how it
// was measured; the results window then takes the run over and brings the
// menu back when it closes. A run that could not be kept is said so on the
// results, which open all the same.
void WindowWiring::Show_Results(FinishedRun run)
{
    const auto summary = Keep_Run(run);
    auto* results = new ResultatForm(std::move(run), divers_.skin, menu_.Pictures(), [this] { Show_Menu(); });
    if (summary->id == 0)
        results->Show_Not_Kept();
    Wire_Export(results, summary);
    results->show();
    emit ResultsOpened(results);
}

// The run kept in the history with its cue list, and for a practice run its
// plan and the pace it reached; its summary, with the id it was given (0
// when it could not be kept).
std::shared_ptr<RunSummary> WindowWiring::Keep_Run(const FinishedRun& run)
{
    auto summary = std::make_shared<RunSummary>(
        Summarise_Run(run.Record, run.NumEpreuve, divers_.commands, run.timing, std::time(nullptr), Program_Version()));
    if (run.NumEpreuve == 0) {
        summary->figures = Run_Figures(run);
        summary->plan = run.plan;
        summary->pace = run.pace;
    }
    summary->id = services_.history.Save(*summary, run.Record, run.cues).value_or(0);
    return summary;
}

// The menu hides itself; the progress window brings it back when it closes.
void WindowWiring::Open_Progress()
{
    progress_ = new ProgressionForm(services_.history, divers_.skin, menu_.Pictures(), [this] { Show_Menu(); });
    connect(progress_, &ProgressionForm::ViewRequested, this, &WindowWiring::View_Run);
    progress_->show();
}

// A past run in the results window, exactly as its own results showed it: the
// same window, fed the stored record and test. Its "Retour" leads back to the
// progress window. The run's summary lives as long as the window that shows it.
void WindowWiring::View_Run(qint64 id)
{
    std::optional<StoredRun> loaded = services_.history.Load(id);
    if (!loaded) {
        if (progress_)
            progress_->Show_Status("Ce test ne peut pas être relu.");
        return;
    }
    auto summary = std::make_shared<const RunSummary>(std::move(loaded->summary));
    // A run saved before the history kept cue lists has none: the details
    // that need one show "—".
    FinishedRun run{.NumEpreuve = summary->epreuve,
                    .Record = std::move(loaded->record),
                    .timing = summary->timing.value_or(RunTiming{}),
                    .cues = std::move(loaded->cues),
                    .plan = summary->epreuve == 0 ? summary->plan : Epreuve_Plan(summary->epreuve),
                    .pace = summary->pace};
    if (progress_)
        progress_->hide();
    auto* results = new ResultatForm(std::move(run), divers_.skin, menu_.Pictures(), [this] { Back_To_Progress(); });
    results->Show_Finished_At(QString::fromStdString(Display_Date(summary->finishedLocal)));
    Wire_Export(results, summary);
    // A fresh run's results leave only by their buttons or close box; a past
    // one, read again, closes with Escape too.
    results->Close_On_Escape();
    results->show();
    emit ResultsOpened(results);
}

// "Exporter" on the results of `summary`: the record the window shows is
// copied when the user asks.
void WindowWiring::Wire_Export(ResultatForm* results, std::shared_ptr<const RunSummary> summary)
{
    connect(results, &ResultatForm::ExportRequested, results, [this, results, summary] {
        Export_Run(results, *summary, results->Finished().Record, menu_.Pictures().SkinImg2[Skin_Picture(divers_.skin)],
                   results->Finished().cues, [results = QPointer<ResultatForm>(results)](const QString& path) {
                       if (results)
                           results->Show_Exported(path);
                   });
    });
}

void WindowWiring::Back_To_Progress()
{
    if (progress_)
        Bring_Forward(*progress_);
    else
        Show_Menu();
}

// The menu has hidden itself; the pending events let it vanish from the
// screen before the run's window is built by `open`. A run with tones that no
// sound output could play is asked about first.
void WindowWiring::Start_Run(const RunPlan& plan, std::function<void()> open)
{
    if (plan.tasks.tones && !services_.midi.Can_Sound())
        Ask_Without_Sound(plan, std::move(open));
    else
        QTimer::singleShot(0, this, std::move(open));
}

// Before a run that would be silent: go on without the tones, or back to the
// menu. The menu has hidden itself already; the question stands alone.
void WindowWiring::Ask_Without_Sound(const RunPlan& plan, std::function<void()> open)
{
    QuestionForm* question = Silent_Test_Question(&menu_, divers_.skin, menu_.Pictures(), plan);
    connect(question, &QuestionForm::Answered, this, [this, open = std::move(open)](bool goOn) {
        if (goOn)
            QTimer::singleShot(0, this, open);
        else
            Show_Menu();
    });
    question->show();
    question->raise();
    question->activateWindow();
}

QuestionForm* Silent_Test_Question(QWidget* owner, const Skin& skin, const SkinPictures& pictures, const RunPlan& plan)
{
    const bool practice = plan.epreuve == 0;
    const QString subject = practice ? "Entraînement sans les sons\u00a0?" : "Epreuve 2 sans les sons\u00a0?";
    const QString lost = practice ? "les sons de l'entraînement" : "les sons de l'Epreuve 2";
    const QString run = practice ? "l'entraînement" : "l'épreuve";
    const QString choice = practice ? "S'entraîner sans les sons" : "Faire l'épreuve sans les sons";
    return new QuestionForm(owner, skin, pictures.SkinImg2[Skin_Picture(skin)], subject, "AUCUN SON",
                            "Aucune sortie audio n'a pu démarrer\u00a0: " + lost +
                                " ne seront pas joués, et le temps de réaction ne mesurera pas une réponse aux "
                                "sons.\n\n"
                                "Pour retrouver les sons, vérifiez que le casque ou les haut-parleurs sont branchés "
                                "et que le son n'est pas coupé, puis relancez " +
                                run +
                                " depuis le menu. Si la banque de sons (paquet timgm6mb-soundfont) manque, "
                                "installez-la et redémarrez Kelvo.\n\n" +
                                choice + ", ou revenir au menu\u00a0?",
                            "Continuer sans les sons", "Retour au menu");
}

// The window deletes itself when its test ends.
void WindowWiring::Open_Test_Window()
{
    EcranExits exits{[this] { Show_Menu(); }, [this](FinishedRun run) { Show_Results(std::move(run)); }};
    auto* ecran = new EcranForm(divers_.NumEpreuve, divers_.commands, services_.input, services_.midi,
                                services_.newRandom(), std::move(exits), menu_.screen());
    emit TestWindowOpened(ecran);
    ecran->Open();
}

// "Entraînement": the dialog over the menu; its run starts as a test's does,
// once the menu has vanished, a free run's settings kept for the next time.
void WindowWiring::Open_Practice()
{
    auto* dialog = new PracticeForm(&menu_, divers_.skin, menu_.Pictures(), Read_Practice_Settings());
    connect(dialog, &PracticeForm::StartRequested, this, [this](const RunPlan& plan) {
        if (plan.level == 0 && !Save_Free_Plan(plan))
            menu_.Tell_Settings_Not_Saved();
        menu_.hide();
        Start_Run(plan, [this, plan] { Open_Practice_Window(plan); });
    });
    dialog->show();
}

void WindowWiring::Open_Practice_Window(const RunPlan& plan)
{
    EcranExits exits{[this] { Show_Menu(); }, [this](FinishedRun run) { Show_Practice_Results(std::move(run)); }};
    auto* ecran = new EcranForm(plan, divers_.commands, services_.input, services_.midi, services_.newRandom(),
                                std::move(exits), menu_.screen());
    emit TestWindowOpened(ecran);
    ecran->Open();
}

// A level the practice run passed is remembered with the best figures of its
// passing runs; of a level not passed yet, the run's figures are remembered
// as its last attempt. The run is then kept and shown as a test is, with its
// plan.
void WindowWiring::Show_Practice_Results(FinishedRun run)
{
    const int level = run.plan.level;
    if (level >= 1 && level <= LevelCount) {
        const Level& judged = Levels[static_cast<size_t>(level)];
        const RunFigures figures = Run_Figures(run);
        const auto earlier = Read_Practice_Settings().passed[static_cast<size_t>(level)];
        bool saved = true;
        if (Passes_Level(judged, figures)) {
            LevelBest best = Level_Best_Of(judged, figures);
            if (earlier)
                best = Better_Of(*earlier, best);
            saved = Save_Level_Passed(level, best);
        } else if (!earlier) {
            saved = Save_Level_Try(level, Level_Best_Of(judged, figures));
        }
        if (!saved)
            menu_.Tell_Settings_Not_Saved();
    }
    Show_Results(std::move(run));
}

WindowWiring& Wire_Windows(MenuForm& menu, Divers& divers, WindowServices services)
{
    return *new WindowWiring(menu, divers, std::move(services));
}

RandomSourceFactory Clock_Seeded_Randoms()
{
    return [] {
        const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        return std::make_unique<MersenneRandom>(static_cast<uint64_t>(ticks));
    };
}

}  // namespace kelvo
