/*
 * Paints the round badge with QPainter as concentric layers: a steel ring, a navy band with two
 * stars, a sky disc, the clipped helicopter silhouette and a gloss. The box's shorter side selects
 * how many of these layers appear. `sky` holds the radius left for the next inner layer and
 * shrinks as outer layers are drawn. Emblem_Icon places the badge on a transparent square, with a
 * blurred shadow from 48 pixels up.
 */
#include "Emblem.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "Helicopter.h"
#include "Raster.h"

namespace artgen {
namespace {

// Builds ten vertices 36° apart, alternating between the outer radius and 0.42 of it. Starting at
// -π/2 puts the first of the five tips straight up.
QPainterPath Star(QPointF centre, double outer)
{
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : outer * 0.42;
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF pt(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    return star;
}

}  // namespace

void Draw_Emblem(QPainter& p, const QRectF& box)
{
    // Using the shorter side keeps the badge a circle inscribed in a box of any shape.
    const double d = std::min(box.width(), box.height());
    const QPointF c = box.center();
    const double r = d / 2;
    // Three levels of detail: the full badge, a plain ring, a bare disc.
    const bool full = d >= 80;
    const bool bare = d < 24;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    // When bare, no ring is drawn, and the sky disc fills the badge to half a pixel inside its
    // radius.
    double sky = r - 0.5;
    if (!bare) {
        // Brushed steel ring.
        QConicalGradient steel(c, 45);
        steel.setColorAt(0.00, QColor(0xf4, 0xf6, 0xf8));
        steel.setColorAt(0.25, QColor(0x7c, 0x88, 0x96));
        steel.setColorAt(0.50, QColor(0xe2, 0xe8, 0xee));
        steel.setColorAt(0.75, QColor(0x5c, 0x68, 0x76));
        steel.setColorAt(1.00, QColor(0xf4, 0xf6, 0xf8));
        p.setPen(QPen(QColor(0x10, 0x1c, 0x2c), std::max(1.0, d * 0.02)));
        p.setBrush(steel);
        p.drawEllipse(c, r - 0.5, r - 0.5);
        // The ring takes the outer 16% of the radius on a full badge and 20% on a plain one.
        sky = full ? r * 0.84 : r * 0.80;
    }
    if (full) {
        // Navy band with an orange bevel, carrying two stars.
        const double band = sky;
        QLinearGradient navy(0, c.y() - band, 0, c.y() + band);
        navy.setColorAt(0, QColor(0x1a, 0x36, 0x66));
        navy.setColorAt(1, QColor(0x08, 0x14, 0x2c));
        p.setPen(QPen(QColor(0xff, 0xc0, 0x80), d * 0.018));
        p.setBrush(navy);
        p.drawEllipse(c, band, band);
        sky = band * 0.78;
        for (int side : {-1, 1}) {
            const QPointF at(c.x() + side * (band + sky) / 2, c.y());
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xff, 0xd8, 0xa8));
            p.drawPath(Star(at, (band - sky) * 0.36));
        }
    }

    // Sky disc, deep enough for the white helicopter to stand out.
    QLinearGradient air(0, c.y() - sky, 0, c.y() + sky);
    air.setColorAt(0.0, QColor(0x0e, 0x3a, 0x80));
    air.setColorAt(0.55, QColor(0x24, 0x6c, 0xc0));
    air.setColorAt(1.0, QColor(0x7c, 0xbc, 0xee));
    p.setPen(QPen(QColor(0x06, 0x10, 0x22), std::max(1.0, d * 0.012)));
    p.setBrush(air);
    p.drawEllipse(c, sky, sky);

    // The helicopter, nose slightly down, the rotor tips touching the rim.
    p.save();
    // Clipping to the sky disc keeps the rotor tips, the sun and the drop shadow inside the disc,
    // over neither the band nor the ring.
    QPainterPath clip;
    clip.addEllipse(c, sky, sky);
    p.setClipPath(clip);
    if (full) {
        // A low sun behind the machine.
        QRadialGradient sun(QPointF(c.x() + sky * 0.35, c.y() + sky * 0.7), sky * 0.9);
        sun.setColorAt(0, QColor(255, 236, 200, 150));
        sun.setColorAt(1, QColor(255, 236, 200, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(sun);
        p.drawEllipse(c, sky, sky);
    }
    const QPainterPath heli = Helicopter_Silhouette();
    const QRectF hb = heli.boundingRect();
    // The silhouette's width is scaled to 1.8 or 2.1 times the sky radius. The disc is 2 radii
    // across, so on small badges the rotor's ends are cut by the clip. Points are centred at the
    // origin, scaled, tilted 6° and set just below the centre.
    const double fit = sky * (full ? 1.80 : 2.1) / hb.width();
    QTransform t;
    t.translate(c.x(), c.y() + sky * 0.06);
    t.rotate(6);
    t.scale(fit, fit);
    t.translate(-hb.center().x(), -hb.center().y());
    const QPainterPath shape = t.map(heli);
    if (full)
        p.fillPath(QTransform::fromTranslate(d * 0.012, d * 0.018).map(shape), QColor(0, 10, 30, 120));
    // On small sizes a white stroke thickens the thin parts (rotor, skids).
    p.setPen(full ? QPen(QColor(0x0a, 0x18, 0x30), d * 0.008) : QPen(Qt::white, std::max(0.6, d * 0.035)));
    p.setBrush(Qt::white);
    p.drawPath(shape);
    p.restore();

    if (!bare) {
        // An ellipse over the upper sky, fading from translucent white to nothing at the centre
        // line.
        QPainterPath gloss;
        gloss.addEllipse(QRectF(c.x() - sky * 0.85, c.y() - sky * 0.97, sky * 1.7, sky * 1.0));
        QLinearGradient sheen(0, c.y() - sky, 0, c.y());
        sheen.setColorAt(0, QColor(255, 255, 255, 110));
        sheen.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.fillPath(gloss, sheen);
    }
    p.restore();
}

QImage Emblem_Icon(int size)
{
    QImage icon = New_Layer(QSize(size, size));
    QPainter p(&icon);
    // Below 48 pixels there is neither margin nor shadow, so the badge fills the icon.
    const double margin = size >= 48 ? size * 0.04 : 0.0;
    if (size >= 48) {
        // A soft shadow under the badge so it lifts off any desktop.
        QImage shadow = New_Layer(icon.size());
        QPainter s(&shadow);
        s.setRenderHint(QPainter::Antialiasing);
        s.setPen(Qt::NoPen);
        s.setBrush(QColor(0, 0, 0, 120));
        // The shadow sits 2% of the size lower than the badge, whose box is shortened by the same
        // 2% so the shadow shows beneath it.
        s.drawEllipse(QRectF(margin, margin + size * 0.02, size - 2 * margin, size - 2 * margin));
        s.end();
        // Blur radius grows with the size but is at least 2 pixels.
        Blur(shadow, std::max(2, size / 40));
        p.drawImage(0, 0, shadow);
    }
    Draw_Emblem(p, QRectF(margin, margin, size - 2 * margin, size - 2 * margin - (size >= 48 ? size * 0.02 : 0)));
    return icon;
}

}  // namespace artgen
