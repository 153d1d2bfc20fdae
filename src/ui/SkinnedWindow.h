// What the skinned windows (the menu, the About box, the options dialog and
// its "Réglages", the results and the progress windows) have in common: a
// fixed client area on the skin's picture, centred on the screen, captions
// over the picture, frame lines drawn over it, and skinned buttons that go
// back to rest when the pointer moves over the bare window.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>

#include "common/Divers.h"
#include "ui/ButtonBoard.h"
#include "ui/SkinColors.h"

class QComboBox;
class QLabel;

namespace kelvo {

class SkinnedButtonSet;

class SkinnedWindow : public QWidget {
    Q_OBJECT
public:
    enum class Kind {
        // A window of its own: title bar, system menu, minimise and close.
        Main,
        // A tool window, modal over its owner, with a close box only; it
        // deletes itself when closed.
        Dialog,
    };

    SkinnedButtonSet& Buttons() const { return *buttons_; }

    // Escape closes the window as its close box does, unless `refused` says
    // it may not be closed now.
    void Close_On_Escape(std::function<bool()> refused = {});
    // Enter and Return click button `index` when no button has the focus.
    void Set_Default_Button(int index);

protected:
    // A window `clientSize` large, following the mouse, on the looks of `skin`.
    SkinnedWindow(QWidget* owner, Kind kind, const QString& title, QSize clientSize, const Skin& skin);

    // 1 or 2: the skin whose pictures the window shows.
    int Skin_Picture() const { return kelvo::Skin_Picture(skin_); }

    // The picture under everything, stretched over the client area; `under`
    // shows where there is no picture.
    void Set_Background(const QPixmap& picture, QColor under);
    const QPixmap& Background() const { return canvas_; }

    // The window's skinned buttons, numbered `first` to `last`, in Kelvo's
    // readable colours unless `colours` says the skin's.
    SkinnedButtonSet* Make_Buttons(int first, int last, ButtonBoard::Kind kind = ButtonBoard::Kind::Tracked,
                                   ButtonColours colours = ButtonColours::Readable);

    // A caption in `colour` on the picture, its top left corner at `at`,
    // sized to its text.
    QLabel* Caption(const QString& text, QPoint at, const QFont& font, uint32_t colour);

    // A frame line over the picture through `points`, `width` pixels wide
    // (smoothed when wider than one), with mitred corners.
    static void Draw_Frame(QPainter& painter, std::initializer_list<QPoint> points, uint32_t colour, int width,
                           Qt::PenCapStyle cap = Qt::SquareCap);
    static void Draw_Frame(QPainter& painter, std::span<const QPoint> points, uint32_t colour, int width,
                           Qt::PenCapStyle cap = Qt::SquareCap);

    // The points of a frame around `r` with cut corners and a raised notch in
    // the top edge beside the title, `notch` pixels from the left edge.
    static std::array<QPoint, 13> Notched_Frame(const QRect& r, int notch = 50);

    // Centres the window on the screen its owner is on, or on its own.
    void Centre_On_Screen();

    // Puts the controls in reading order for Tab (Order_Tab_By_Place) before
    // the window shows.
    void showEvent(QShowEvent* event) override;
    // Paints the background, then what the window draws over it.
    void paintEvent(QPaintEvent*) override;
    virtual void Paint_Over(QPainter&) {}
    // A move over the bare window: every button back to rest.
    void mouseMoveEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

    const Skin& skin_;

private:
    bool closeOnEscape_ = false;
    std::function<bool()> escapeRefused_;
    int defaultButton_ = 0;
    QPixmap canvas_;
    SkinnedButtonSet* buttons_ = nullptr;
};

// Tab walks the controls of `window` in the order the eye reads them, from
// where they stand: top to bottom by rows, a row being the controls whose
// middles lie within the height of its topmost one, and left to right along
// a row; hidden controls take their places too, ready for when they show.
void Order_Tab_By_Place(QWidget* window);

// A label's text in `colour` (0x00BBGGRR) over `background`, a style-sheet
// colour: by default the window's picture shows through.
void Colour_Label(QLabel* label, uint32_t colour, const char* background = "transparent");

// A text of the core (UTF-8) as the windows show it.
QString Text(const std::string& utf8);

// A caption of the core, its "\r\n" line breaks made "\n".
QString Caption_Text(const std::string& utf8);

// What an export says once it has written `path`: "Rapport exporté dans
// « kelvo-2024-03-01-1300.pdf »." for `what` = "Rapport". The file's name
// alone: its folder is the one the user has just chosen.
QString Exported_Text(const QString& what, const QString& path);

// An empty drop-down list in black on white, greyed while disabled, with the
// hand cursor: the lists of the options and their "Réglages".
QComboBox* White_List(QWidget* parent, const QRect& geometry, const QFont& font);

}  // namespace kelvo
