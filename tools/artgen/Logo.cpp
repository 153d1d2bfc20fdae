/*
 * Paints a title logo straight onto an existing picture. The title becomes a slanted path, and two
 * widened copies of it give a dark rim and an orange bevel. The chrome, gloss, outline and glint
 * are then painted in that order, each covering the inner part of the one before. A soft shadow is
 * blurred on its own layer first, so the blur never touches the picture. Every size scales with
 * the letter height.
 */
#include "Logo.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include "Raster.h"

namespace artgen {
namespace {

// addText puts the baseline at y = 0 and the letters at negative y. The shear moves each point
// right by slant times its height above the baseline: with slant 0.16, a point 100 px up moves 16
// px right. The pixel size is truncated to whole pixels.
QPainterPath Text_Path(const QString& text, const QString& family, double pixels, int weight, double spacing,
                       double slant)
{
    QFont font(family);
    font.setPixelSize(static_cast<int>(pixels));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath path;
    path.addText(0, 0, font, text);
    // A forward slant gives the title its speed.
    return QTransform(1, 0, -slant, 1, 0, 0).map(path);
}

// Joining the stroke band to the original fills its inside, so the result is the letters grown by
// width/2 on every side, with no hollow.
QPainterPath Stroke(const QPainterPath& path, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(path).united(path);
}

// A light four-pointed glint, the finishing touch of a polished surface.
void Draw_Glint(QPainter& p, QPointF at, double size)
{
    // With size 28 the halo radius is 12.6, the horizontal diamond spans 56 px, the vertical one
    // spans 39.2 px, and both are 3.36 px thick at the centre.
    QRadialGradient halo(at, size * 0.45);
    halo.setColorAt(0, QColor(255, 255, 255, 230));
    halo.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(at, size * 0.45, size * 0.45);
    for (int axis = 0; axis < 2; ++axis) {
        QPainterPath ray;
        const double l = axis == 0 ? size : size * 0.7;
        const double w = size * 0.06;
        if (axis == 0) {
            ray.moveTo(at.x() - l, at.y());
            ray.lineTo(at.x(), at.y() - w);
            ray.lineTo(at.x() + l, at.y());
            ray.lineTo(at.x(), at.y() + w);
        } else {
            ray.moveTo(at.x(), at.y() - l);
            ray.lineTo(at.x() + w, at.y());
            ray.lineTo(at.x(), at.y() + l);
            ray.lineTo(at.x() - w, at.y());
        }
        ray.closeSubpath();
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawPath(ray);
    }
}

}  // namespace

void Draw_Logo(QImage& picture, QPointF origin, const LogoText& text)
{
    const double h = text.height;
    const QPainterPath title = QTransform::fromTranslate(origin.x(), origin.y())
                                   .map(Text_Path(text.title, QStringLiteral("DejaVu Sans"), h, QFont::Black, h * 0.01,
                                                  0.16));
    const QRectF box = title.boundingRect();
    // At the default height of 110, these reach 6.6 and about 3 px beyond the letters. Once the
    // title is filled on top, that leaves a dark band about 3.5 px wide outside an orange one
    // about 3 px wide.
    const QPainterPath outer = Stroke(title, h * 0.12);
    const QPainterPath bevel = Stroke(title, h * 0.055);

    // Drop shadow, soft and a little below: the logo floats above the picture.
    {
        QImage shape = New_Layer(picture.size());
        QPainter s(&shape);
        s.setRenderHint(QPainter::Antialiasing);
        s.fillPath(QTransform::fromTranslate(h * 0.03, h * 0.06).map(outer), QColor(0, 8, 20, 150));
        s.end();
        Blur(shape, static_cast<int>(h * 0.09));
        // The scope closes this painter before the second one below opens on the same picture,
        // since an image must not have two active painters.
        QPainter p(&picture);
        p.drawImage(0, 0, shape);
    }

    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient rim(0, box.top(), 0, box.bottom());
    rim.setColorAt(0, QColor(0x16, 0x2c, 0x52));
    rim.setColorAt(1, QColor(0x06, 0x10, 0x22));
    p.fillPath(outer, rim);

    QLinearGradient edge(0, box.top() - h * 0.05, 0, box.bottom() + h * 0.05);
    edge.setColorAt(0.0, QColor(0xff, 0xf2, 0xd8));
    edge.setColorAt(0.5, QColor(0xff, 0xb8, 0x5a));
    edge.setColorAt(1.0, QColor(0x9a, 0x52, 0x10));
    p.fillPath(bevel, edge);

    // Chrome: bright sky above the horizon line, deep blue ground below it.
    QLinearGradient chrome(0, box.top(), 0, box.bottom());
    chrome.setColorAt(0.00, QColor(0xff, 0xff, 0xff));
    chrome.setColorAt(0.40, QColor(0xd2, 0xe6, 0xfa));
    chrome.setColorAt(0.52, QColor(0x9c, 0xc4, 0xec));
    // Stops only a hundredth apart make a hard edge between the pale and the dark blue.
    chrome.setColorAt(0.53, QColor(0x24, 0x58, 0x9c));
    chrome.setColorAt(0.75, QColor(0x3c, 0x7e, 0xc8));
    chrome.setColorAt(1.00, QColor(0xb4, 0xdc, 0xff));
    p.fillPath(title, chrome);

    // Gloss: a curved highlight over the top half of the letters.
    p.save();
    p.setClipPath(title);
    QPainterPath gloss;
    // The ellipse's lower edge lies at 0.45 of the box height below its top, so only the upper
    // letters are glossed, and the clip keeps the gloss inside them.
    gloss.addEllipse(
        QRectF(box.left() - box.width() * 0.2, box.top() - box.height() * 1.15, box.width() * 1.4, box.height() * 1.6));
    QLinearGradient sheen(0, box.top(), 0, box.top() + box.height() * 0.5);
    sheen.setColorAt(0, QColor(255, 255, 255, 200));
    sheen.setColorAt(1, QColor(255, 255, 255, 40));
    p.fillPath(gloss, sheen);
    p.restore();
    p.setPen(QPen(QColor(0x0a, 0x1a, 0x36, 200), h * 0.012));
    p.setBrush(Qt::NoBrush);
    p.drawPath(title);

    Draw_Glint(p, QPointF(box.left() + box.width() * 0.16, box.top() + h * 0.05), h * 0.28);

    if (text.subtitle.isEmpty())
        return;
    // Orange swoosh under the title, then the subtitle in white.
    const double sy = origin.y() + h * 0.2;
    // The swoosh is a thin crescent. Its upper curve runs out to a tip h/2 past the title's right
    // end and 0.09 h above sy, and its lower curve comes back to the left end.
    QPainterPath swoosh;
    swoosh.moveTo(box.left() - h * 0.05, sy + h * 0.05);
    swoosh.cubicTo(box.left() + box.width() * 0.4, sy - h * 0.02, box.right() * 0.9, sy - h * 0.02,
                   box.right() + h * 0.5, sy - h * 0.09);
    swoosh.cubicTo(box.right() * 0.9, sy + h * 0.01, box.left() + box.width() * 0.4, sy + h * 0.03,
                   box.left() - h * 0.05, sy + h * 0.05);
    // Alpha rises from 40 at the left to full at the middle, so the swoosh fades in from the left.
    QLinearGradient fade(box.left(), 0, box.right() + h * 0.5, 0);
    fade.setColorAt(0, QColor(0xff, 0xc0, 0x80, 40));
    fade.setColorAt(0.5, QColor(0xff, 0xc0, 0x80, 255));
    fade.setColorAt(1, QColor(0xff, 0xf0, 0xd0, 255));
    p.fillPath(swoosh, fade);

    const QPainterPath sub = QTransform::fromTranslate(box.left() + h * 0.06, sy + h * 0.26)
                                 .map(Text_Path(text.subtitle, QStringLiteral("DejaVu Sans"), h * 0.17, QFont::Bold,
                                                h * 0.008, 0.12));
    // The shadow offset of 1.2 by 1.6 px does not scale with h.
    p.fillPath(QTransform::fromTranslate(1.2, 1.6).map(Stroke(sub, h * 0.03)), QColor(0, 10, 30, 150));
    p.fillPath(Stroke(sub, h * 0.025), QColor(0x0a, 0x1e, 0x40, 200));
    p.fillPath(sub, QColor(0xff, 0xff, 0xff));
}

}  // namespace artgen
