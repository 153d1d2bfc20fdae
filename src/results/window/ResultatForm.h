// "Kelvo : Résultats du test": the figures, the graph and the scrolling help
// of a finished test. Built anew for every test; its load runs in the
// constructor, from the run it is given and keeps, and it deletes itself
// (and the run with it) when closed.
#pragma once

#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>

#include "common/Divers.h"
#include "common/FinishedRun.h"
#include "results/GraphNavigation.h"
#include "results/GraphPicture.h"
#include "results/ScrollingStrip.h"
#include "ui/SkinnedWindow.h"

class QCheckBox;
class QFontMetrics;
class QLabel;
class QScrollBar;

namespace kelvo {

class DetailsForm;
class GraphBox;
class StripBar;
struct SkinPictures;

class ResultatForm : public SkinnedWindow {
    Q_OBJECT
public:
    // The lines of AvisLBL fit in this width, clear of the memory frame's "?".
    static constexpr int AvisWidth = 248;

    // The results of `run` on the looks of `skin`. `showMenu` brings the main
    // menu back when the window closes ("Retour" or the close box).
    // `quitProgram` ends the program at once ("Quitter"); by default it leaves
    // the application's event loop. The run's timing is how it was measured:
    // a line under the figures says when it was disturbed or the tones were
    // not heard.
    ResultatForm(FinishedRun run, const Skin& skin, const SkinPictures& pictures, std::function<void()> showMenu,
                 std::function<void()> quitProgram = {});

    // The run shown.
    const FinishedRun& Finished() const { return run_; }

    // The controls, for whoever needs to look at them.
    QCheckBox* CheckVar(int i) const { return checkVar_[static_cast<size_t>(i)]; }
    QLabel* CheckLBL(int i) const { return checkLbl_[static_cast<size_t>(i)]; }
    QLabel* MoyenneLBL(int i) const { return moyenneLbl_[static_cast<size_t>(i)]; }
    QLabel* MemoireLBL(int i) const { return memoireLbl_[static_cast<size_t>(i)]; }
    QLabel* NoticeLBL() const { return noticeLbl_; }
    QLabel* ZoomLBL() const { return zoomLbl_; }
    QLabel* XminLBL() const { return xminLbl_; }
    QLabel* XmaxLBL() const { return xmaxLbl_; }
    QScrollBar* ZoomScroll() const { return zoomScroll_; }
    QScrollBar* PosXscroll() const { return posXscroll_; }
    GraphBox* Graphe() const { return graphe_; }
    StripBar* PictureBAR() const { return pictureBar_; }
    const GraphNavigation& Navigation() const { return navigation_; }
    const GraphPicture& Picture() const { return picture_; }
    const ScrollingStrip& Strip() const { return strip_; }
    QTimer& TimerAttente() { return timerAttente_; }
    QTimer& TimerText() { return timerText_; }

    // "Détails": the run's details, computed now, in a panel over the window.
    void Open_Details();
    // The panel while it is open.
    DetailsForm* Details() const;

    // Draw_Graph: the graph and its two time labels from the current state.
    void Draw_Graph();

    // A past run seen again: its title says when it ended, `when` as the
    // list of past runs writes it ("01/03/2024 14:25").
    void Show_Finished_At(const QString& when);

    // `line` about the run in `room` pixels of `metrics`: whole, or without
    // its figure in brackets, or that ending in "…".
    static QString Fitted_Notice(const QString& line, const QFontMetrics& metrics, int room);

    // The line under the memory figures that says the run was not kept in
    // the history.
    void Show_Not_Kept();
    // The same line says, on two, that "Exporter" wrote `path`.
    void Show_Exported(const QString& path);
    QLabel* AvisLBL() const { return avisLbl_; }
    // A practice run's settings, pace and verdict; none for a test.
    QLabel* PracticeLBL() const { return practiceLbl_; }
    // Where they go: inside the practice run's own frame, "ENTRAÎNEMENT",
    // which spans the window under the three frames of a test.
    static QRect Practice_Room();
    // The top of the scrolling strip: under the practice frame for a practice
    // run, where the layout puts it for a test.
    int Strip_Top() const;

signals:
    // "Exporter": the run is to be written to a file of the user's choosing.
    void ExportRequested();

protected:
    void Paint_Over(QPainter& painter) override;
    void closeEvent(QCloseEvent*) override;

private:
    void Build_Layout();
    void Build_Graph_Frame();
    void Build_Figures_Frames();
    void Load(const SkinPictures& pictures);
    void Show_Figures();
    void Show_Practice();
    void Show_Notice();
    void Show_Avis(const QString& text);
    void Sync_Scroll_Bars();
    void Click_Button(int n);
    void Tick_Text();

    const FinishedRun run_;
    const SkinPictures& pictures_;
    QPointer<DetailsForm> details_;
    std::function<void()> showMenu_;
    std::function<void()> quitProgram_;
    bool closed_ = false;

    GraphNavigation navigation_;
    GraphPicture picture_;
    ScrollingStrip strip_;
    QTimer timerAttente_;
    QTimer timerText_;

    std::array<QCheckBox*, 6> checkVar_{};
    std::array<QLabel*, 6> checkLbl_{};
    std::array<QLabel*, 6> moyenneLbl_{};
    std::array<QLabel*, 3> memoireLbl_{};
    QLabel* noticeLbl_ = nullptr;
    QLabel* zoomLbl_ = nullptr;
    QLabel* xminLbl_ = nullptr;
    QLabel* xmaxLbl_ = nullptr;
    QScrollBar* zoomScroll_ = nullptr;
    QScrollBar* posXscroll_ = nullptr;
    GraphBox* graphe_ = nullptr;
    StripBar* pictureBar_ = nullptr;
    QLabel* avisLbl_ = nullptr;
    int avisBottom_ = 0;  // where the foot of AvisLBL's one line is
    QLabel* practiceLbl_ = nullptr;
};

}  // namespace kelvo
