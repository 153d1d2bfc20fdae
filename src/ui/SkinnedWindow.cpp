/*
 * Provides the base of the skinned windows. It paints a prepared background pixmap and then the
 * subclass's Paint_Over, passes moves over the bare window to its button set, and handles Escape
 * and Enter for the window. Subclasses call Set_Background, Make_Buttons, Close_On_Escape and
 * Set_Default_Button from their constructors; Buttons() dereferences the set, so Make_Buttons must
 * come first. Free helpers order Tab by position and style labels and lists.
 */
#include "ui/SkinnedWindow.h"

#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <vector>

#include "ui/Appearance.h"
#include "ui/Artwork.h"
#include "ui/SkinnedButton.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {

namespace {

constexpr Qt::WindowFlags MainFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                      Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
constexpr Qt::WindowFlags DialogFlags = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                        Qt::CustomizeWindowHint;

}  // namespace

SkinnedWindow::SkinnedWindow(QWidget* owner, Kind kind, const QString& title, QSize clientSize, const Skin& skin)
    : QWidget(owner), skin_(skin)
{
    setWindowTitle(title);
    setWindowFlags(kind == Kind::Main ? MainFlags : DialogFlags);
    if (kind == Kind::Dialog) {
        // A dialog blocks the whole application while it is open, and it is deleted when closed,
        // so its pointer must not be used after that.
        setWindowModality(Qt::ApplicationModal);
        setAttribute(Qt::WA_DeleteOnClose);
    }
    setFixedSize(clientSize);
    setMouseTracking(true);
}

void SkinnedWindow::Set_Background(const QPixmap& picture, QColor under)
{
    // The canvas takes the window's current size, so it must be set after the size is final.
    canvas_ = QPixmap(size());
    canvas_.fill(under);
    if (!picture.isNull()) {
        QPainter p(&canvas_);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Drawing into rect() stretches the picture over the whole window, whatever its own size.
        p.drawPixmap(rect(), picture);
    }
    update();
}

void SkinnedWindow::Close_On_Escape(std::function<bool()> refused)
{
    closeOnEscape_ = true;
    escapeRefused_ = std::move(refused);
}

void SkinnedWindow::Set_Default_Button(int index)
{
    defaultButton_ = index;
}

// The keys the focused control leaves unused come here. (Window shortcuts
// would not do: the toolkit gives those of a tool window to its owner.)
void SkinnedWindow::keyPressEvent(QKeyEvent* e)
{
    const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // When `refused` returns true the window stays open, but the key is still consumed.
    if (plain && !e->isAutoRepeat() && e->key() == Qt::Key_Escape && closeOnEscape_) {
        if (!escapeRefused_ || !escapeRefused_())
            close();
        return;
    }
    // Only keys the focused control passed on arrive here, and SkinnedButton takes plain Enter
    // itself. A hidden or disabled default button still swallows the key.
    if (plain && !e->isAutoRepeat() && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && defaultButton_) {
        if (SkinnedButton* button = buttons_ ? buttons_->Button(defaultButton_) : nullptr;
            button && button->isEnabled() && button->isVisible())
            emit button->Clicked();
        return;
    }
    QWidget::keyPressEvent(e);
}

SkinnedButtonSet* SkinnedWindow::Make_Buttons(int first, int last, ButtonBoard::Kind kind, ButtonColours colours)
{
    // The set is a child of the window and shares its skin reference.
    buttons_ = new SkinnedButtonSet(this, skin_, first, last, kind, colours);
    return buttons_;
}

QLabel* SkinnedWindow::Caption(const QString& text, QPoint at, const QFont& font, uint32_t colour)
{
    auto* label = new QLabel(text, this);
    label->setFont(font);
    Colour_Label(label, colour);
    label->move(at);
    label->adjustSize();
    return label;
}

void SkinnedWindow::Draw_Frame(QPainter& painter, std::initializer_list<QPoint> points, uint32_t colour, int width,
                               Qt::PenCapStyle cap)
{
    // The initializer list's array lives until this call returns, so viewing it as a span is
    // enough.
    Draw_Frame(painter, std::span<const QPoint>(points.begin(), points.size()), colour, width, cap);
}

void SkinnedWindow::Draw_Frame(QPainter& painter, std::span<const QPoint> points, uint32_t colour, int width,
                               Qt::PenCapStyle cap)
{
    // One-pixel lines stay aliased so that they fall on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, width > 1);
    painter.setPen(QPen(Bgr(colour), width, Qt::SolidLine, cap, Qt::MiterJoin));
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
}

std::array<QPoint, 13> SkinnedWindow::Notched_Frame(const QRect& r, int notch)
{
    // right() and bottom() are inclusive: left + width - 1 and top + height - 1.
    const int l = r.left(), t = r.top(), right = r.right(), b = r.bottom();
    return {{{l + notch, t - 8},
             {l + notch + 72, t - 8},
             {l + notch + 80, t},
             {right - 8, t},
             {right, t + 8},
             {right, b - 8},
             {right - 8, b},
             {l + 8, b},
             {l, b - 8},
             {l, t + 8},
             {l + 8, t},
             {l + 16, t + 8},
             {l + 80, t + 8}}};
}

void SkinnedWindow::Centre_On_Screen()
{
    const QWidget* owner = parentWidget();
    // With an owner, the window opens on the owner's screen; without one, it opens on its own
    // screen.
    if (const QScreen* screen = owner ? owner->screen() : this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void SkinnedWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The canvas is drawn unscaled; Set_Background has already sized it to the window.
    p.drawPixmap(0, 0, canvas_);
    Paint_Over(p);
}

void SkinnedWindow::showEvent(QShowEvent* event)
{
    // The order is rebuilt on every show, so controls added or moved after construction are
    // covered.
    Order_Tab_By_Place(this);
    QWidget::showEvent(event);
}

void SkinnedWindow::mouseMoveEvent(QMouseEvent*)
{
    // Moves over a button go to that button, so this handler sees only moves off the buttons.
    if (buttons_)
        buttons_->MoveBare();
}

void Order_Tab_By_Place(QWidget* window)
{
    // The controls themselves, not their parts (a spin box's line edit, a
    // list's viewport), nor those of another window. Any focus policy counts:
    // a radio button of a group takes Tab only while it is the one chosen.
    const auto control = [window](QWidget* w) {
        if (w->isWindow() || w->focusPolicy() == Qt::NoFocus)
            return false;
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (p->isWindow() || p->focusPolicy() != Qt::NoFocus)
                return false;
        return true;
    };
    struct Placed {
        QWidget* widget;
        QRect place;
        int row = 0;
    };
    std::vector<Placed> controls;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (control(w))
            controls.push_back({w, QRect(w->mapTo(window, QPoint(0, 0)), w->size())});
    // Stable sorts keep creation order between controls at the same top or left.
    std::stable_sort(controls.begin(), controls.end(),
                     [](const Placed& a, const Placed& b) { return a.place.top() < b.place.top(); });
    int row = -1;
    int rowBottom = 0;
    for (Placed& c : controls) {
        // A row's bottom is the bottom of its topmost control. With a row from y 100 to 119, a
        // 20-high control at y 105 has its middle at 114 and joins it; one at y 112 has its middle
        // at 121 and starts a new row.
        if (row < 0 || c.place.center().y() > rowBottom) {
            ++row;
            rowBottom = c.place.bottom();
        }
        c.row = row;
    }
    std::stable_sort(controls.begin(), controls.end(), [](const Placed& a, const Placed& b) {
        return a.row != b.row ? a.row < b.row : a.place.left() < b.place.left();
    });
    // Chaining consecutive pairs sets the whole order; with fewer than two controls nothing is
    // set.
    for (size_t i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1].widget, controls[i].widget);
}

void Colour_Label(QLabel* label, uint32_t colour, const char* background)
{
    // QColor::name() gives the #rrggbb form the style sheet reads.
    label->setStyleSheet(QString("color: %1; background: %2;").arg(Bgr(colour).name(), background));
}

QString Text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

QString Caption_Text(const std::string& utf8)
{
    // Only "\r\n" pairs change; a lone "\r" stays.
    return Text(utf8).replace("\r\n", "\n");
}

QString Exported_Text(const QString& what, const QString& path)
{
    // The no-break spaces keep the guillemets on the same line as the file's name.
    return what + " exporté dans «\u00a0" + QFileInfo(path).fileName() + "\u00a0».";
}

QComboBox* White_List(QWidget* parent, const QRect& geometry, const QFont& font)
{
    auto* list = new QComboBox(parent);
    list->setGeometry(geometry);
    list->setFont(font);
    list->setCursor(HandCursor());
    list->setStyleSheet(
        "QComboBox { background: white; color: black; padding-left: 3px; }"
        "QComboBox:disabled { color: #808080; }"
        "QComboBox QAbstractItemView { background: white; color: black; }");
    return list;
}

}  // namespace kelvo
