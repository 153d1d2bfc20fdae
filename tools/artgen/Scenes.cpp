#include "Scenes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "Camouflage.h"
#include "Emblem.h"
#include "Helicopter.h"
#include "Logo.h"
#include "Raster.h"
#include "Sky.h"

namespace artgen {
namespace {

constexpr QSize kMenuSize(800, 500);
constexpr QSize kPanelSize(400, 400);
constexpr QSize kAboutSize(314, 236);

// NATO-style three-colour scheme with black, for the airframes.
HelicopterLook Livery(std::uint32_t seed, double rotorPhase, Skin skin)
{
    HelicopterLook look;
    look.livery = {QColor(0x5e, 0x66, 0x40), QColor(0x32, 0x3e, 0x22), QColor(0x4e, 0x3a, 0x25),
                   QColor(0x17, 0x18, 0x14)};
    look.seed = seed;
    look.rotorPhase = rotorPhase;
    look.rotorSheen = skin == Skin::Terre ? 1.0 : 0.0;
    return look;
}

CamoStyle Woodland(std::uint32_t seed, double blobSize)
{
    CamoStyle style;
    style.colours = {QColor(0x7a, 0x80, 0x52), QColor(0x3e, 0x52, 0x2c), QColor(0x5a, 0x44, 0x2c),
                     QColor(0x1e, 0x1f, 0x1a)};
    style.blobSize = blobSize;
    style.seed = seed;
    return style;
}

// Darkens the picture towards its edges so the eye stays in the middle.
void Vignette(QImage& picture, double strength)
{
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = picture.rect();
    QRadialGradient shade(r.center(), r.width() * 0.72);
    shade.setColorAt(0.55, QColor(0, 0, 0, 0));
    shade.setColorAt(1.0, QColor(0, 0, 0, static_cast<int>(255 * strength)));
    p.save();
    p.translate(r.center());
    p.scale(1.0, r.height() / r.width());
    p.translate(-r.center());
    p.fillRect(QRectF(r.left(), r.center().y() - r.width() / 2, r.width(), r.width()), shade);
    p.restore();
}

// A soft pool of light behind the subject.
void Spotlight(QImage& picture, QPointF centre, double radius, double strength)
{
    QPainter p(&picture);
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    QRadialGradient light(centre, radius);
    light.setColorAt(0, QColor(255, 250, 220, static_cast<int>(255 * strength)));
    light.setColorAt(1, QColor(255, 250, 220, 0));
    p.save();
    p.translate(centre);
    p.scale(1.5, 1.0);
    p.translate(-centre);
    p.fillRect(picture.rect().adjusted(-400, 0, 400, 0), light);
    p.restore();
}

// A thin pale halo around a layer's shape, to lift it off a busy ground.
void Halo(QPainter& p, const QImage& layer, int radius, const QColor& colour)
{
    QImage halo = Silhouette(layer, colour);
    Blur(halo, radius);
    p.drawImage(0, 0, halo);
}

// Broad soft bands of light falling diagonally across the picture.
void Light_Bands(QImage& picture, double strength, int count, double angle)
{
    QImage bands = New_Layer(picture.size());
    {
        QPainter p(&bands);
        p.setRenderHint(QPainter::Antialiasing);
        const double w = picture.width();
        const double h = picture.height();
        p.translate(w / 2, h / 2);
        p.rotate(angle);
        const double span = std::hypot(w, h);
        const double widths[] = {0.10, 0.05, 0.16, 0.04, 0.08, 0.12, 0.03};
        const double offsets[] = {-0.38, -0.24, -0.08, 0.06, 0.16, 0.30, 0.42};
        for (int i = 0; i < count && i < 7; ++i) {
            const double x = offsets[i] * span;
            const double bw = widths[i] * span * 0.6;
            QLinearGradient g(x - bw / 2, 0, x + bw / 2, 0);
            g.setColorAt(0, QColor(255, 255, 230, 0));
            g.setColorAt(0.5, QColor(255, 255, 230, static_cast<int>(255 * strength)));
            g.setColorAt(1, QColor(255, 255, 230, 0));
            p.fillRect(QRectF(x - bw / 2, -span / 2, bw, span), g);
        }
    }
    QPainter p(&picture);
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    p.drawImage(0, 0, bands);
}

void Drop_Shadow(QPainter& p, const QImage& layer, QPointF offset, int blur, const QColor& colour)
{
    QImage shadow = Silhouette(layer, colour);
    Blur(shadow, blur);
    p.drawImage(offset, shadow);
}

// The two helicopters of the menu: a far one up to the right, a near one
// large across the centre-left, both nose-down in forward flight.
void Draw_Formation(QImage& picture, Skin skin)
{
    QImage far = Helicopter_Layer(picture.size(), QPointF(468, 128), 1.55, 5, Livery(23, 52, skin));
    QImage near = Helicopter_Layer(picture.size(), QPointF(292, 300), 4.0, 7, Livery(11, 18, skin));
    QPainter p(&picture);
    if (skin == Skin::Air) {
        Haze(far, QColor(0x6c, 0xaa, 0xe6), 0.32);
    } else {
        Haze(far, QColor(0x4a, 0x56, 0x36), 0.25);
        // Over the ground the machines cast soft shadows, the near one's further away.
        Drop_Shadow(p, far, QPointF(10, 22), 6, QColor(0, 0, 0, 110));
        Drop_Shadow(p, near, QPointF(28, 60), 14, QColor(0, 0, 0, 120));
        Halo(p, far, 3, QColor(255, 255, 230, 60));
        Halo(p, near, 4, QColor(255, 255, 230, 70));
    }
    p.drawImage(0, 0, far);
    p.drawImage(0, 0, near);
}

void Draw_Title(QImage& picture)
{
    Draw_Logo(picture, QPointF(30, 108),
              {QStringLiteral("Kelvo"), QStringLiteral("Simulateur de test psychomoteur"), 100});
}

QImage Air_Sky(QSize size, const QGradientStops& stops, QPointF sun, double clouds, std::uint32_t seed)
{
    QImage sky = Vertical_Gradient(size, stops);
    SunRays rays;
    rays.sun = sun;
    rays.glowRadius = size.width() * 0.22;
    rays.rayReach = size.width() * 0.9;
    rays.seed = seed;
    Add_Sun_Rays(sky, rays);
    {
        // Haze thickening towards the horizon, under the cloud tops.
        QPainter p(&sky);
        QLinearGradient haze(0, size.height() * 0.7, 0, size.height());
        haze.setColorAt(0, QColor(0xe4, 0xf1, 0xfc, 0));
        haze.setColorAt(1, QColor(0xe4, 0xf1, 0xfc, 200));
        p.fillRect(QRectF(0, size.height() * 0.7, size.width(), size.height() * 0.3), haze);
    }
    CloudBank high;
    high.top = 0.25;
    high.full = 0.7;
    high.cover = 0.28;
    high.opacity = 0.45;
    high.scale = size.width() * 0.3;
    high.seed = seed + 1;
    Add_Clouds(sky, high);
    CloudBank bank;
    bank.top = 0.62;
    bank.full = 1.0;
    bank.cover = clouds;
    bank.scale = size.width() * 0.2;
    bank.seed = seed + 2;
    Add_Clouds(sky, bank);
    return sky;
}

}  // namespace

QImage Menu_Picture(Skin skin)
{
    QImage picture;
    if (skin == Skin::Air) {
        picture = Air_Sky(kMenuSize,
                          {{0.0, QColor(0x08, 0x2a, 0x66)},
                           {0.45, QColor(0x25, 0x68, 0xbe)},
                           {0.78, QColor(0x64, 0xa8, 0xe8)},
                           {1.0, QColor(0xc8, 0xe4, 0xf8)}},
                          QPointF(690, -30), 0.72, 101);
    } else {
        // The ground pattern is muted and darkened so that the machines, in a
        // livery of the same family, stand out from it.
        CamoStyle ground = Woodland(7, 74);
        ground.colours = {QColor(0x5a, 0x62, 0x40), QColor(0x34, 0x44, 0x28), QColor(0x4a, 0x3c, 0x2a),
                          QColor(0x22, 0x24, 0x1e)};
        picture = Camouflage(kMenuSize, ground);
        Light_Bands(picture, 0.09, 7, 28);
        Spotlight(picture, QPointF(330, 250), 330, 0.16);
        Vignette(picture, 0.6);
    }
    Draw_Formation(picture, skin);
    Draw_Title(picture);
    return picture;
}

QImage Panel_Picture(Skin skin)
{
    if (skin == Skin::Air) {
        // Deep blue until well past the middle: white captions sit down to 90 %
        // of the results window's height.
        return Vertical_Gradient(kPanelSize, {{0.0, QColor(0x06, 0x1c, 0x48)},
                                              {0.40, QColor(0x12, 0x44, 0x90)},
                                              {0.72, QColor(0x22, 0x68, 0xb8)},
                                              {0.88, QColor(0x3c, 0x8c, 0xd4)},
                                              {0.95, QColor(0x9c, 0xcc, 0xf0)},
                                              {1.0, QColor(0xff, 0xff, 0xff)}});
    }
    // Blobs drawn narrow, since the picture is stretched about twice as wide.
    CamoStyle style = Woodland(5, 34);
    style.stretchX = 1.0;
    // Dark and of low contrast, so white captions read anywhere on it.
    style.colours = {QColor(0x46, 0x50, 0x32), QColor(0x2c, 0x3a, 0x22), QColor(0x3e, 0x32, 0x24),
                     QColor(0x1c, 0x1e, 0x18)};
    QImage picture = Camouflage(kPanelSize, style);
    Light_Bands(picture, 0.10, 6, 35);
    // The results window scrolls red text along its bottom edge: a calm dark
    // band there keeps it legible.
    QPainter p(&picture);
    QLinearGradient band(0, 0.90 * kPanelSize.height(), 0, 0.955 * kPanelSize.height());
    band.setColorAt(0, QColor(0x14, 0x18, 0x10, 0));
    band.setColorAt(1, QColor(0x14, 0x18, 0x10, 235));
    p.fillRect(QRectF(0, 0.90 * kPanelSize.height(), kPanelSize.width(), 0.1 * kPanelSize.height() + 1), band);
    return picture;
}

namespace {

// A thin engraved rule: a dark line with a light one under it.
void Rule(QPainter& p, double x1, double x2, double y, int alpha)
{
    QLinearGradient fade(x1, 0, x2, 0);
    fade.setColorAt(0, QColor(0x10, 0x28, 0x48, 0));
    fade.setColorAt(0.2, QColor(0x10, 0x28, 0x48, alpha));
    fade.setColorAt(0.8, QColor(0x10, 0x28, 0x48, alpha));
    fade.setColorAt(1, QColor(0x10, 0x28, 0x48, 0));
    p.fillRect(QRectF(x1, y, x2 - x1, 1), fade);
    QLinearGradient light(x1, 0, x2, 0);
    light.setColorAt(0, QColor(255, 255, 255, 0));
    light.setColorAt(0.2, QColor(255, 255, 255, 200));
    light.setColorAt(0.8, QColor(255, 255, 255, 200));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(x1, y + 1, x2 - x1, 1), light);
}

}  // namespace

QImage About_Picture(Skin skin)
{
    QImage picture;
    if (skin == Skin::Air) {
        picture = Air_Sky(
            kAboutSize,
            {{0.0, QColor(0x3c, 0x84, 0xd4)}, {0.32, QColor(0xa8, 0xd2, 0xf4)}, {1.0, QColor(0xee, 0xf6, 0xfd)}},
            QPointF(300, -20), 0.45, 303);
    } else {
        picture = Camouflage(kAboutSize, Woodland(9, 30));
        // Below the camouflage header, a frosted pane where the texts sit.
        QPainter p(&picture);
        const QRectF pane(0, 56, kAboutSize.width(), kAboutSize.height() - 56);
        QLinearGradient frost(0, pane.top(), 0, pane.bottom());
        frost.setColorAt(0, QColor(0xf2, 0xf4, 0xe8, 215));
        frost.setColorAt(1, QColor(0xfa, 0xfb, 0xf4, 235));
        p.fillRect(pane, frost);
        QLinearGradient shadow(0, pane.top() - 6, 0, pane.top());
        shadow.setColorAt(0, QColor(0, 0, 0, 0));
        shadow.setColorAt(1, QColor(0, 0, 0, 90));
        p.fillRect(QRectF(0, pane.top() - 6, pane.width(), 6), shadow);
        p.fillRect(QRectF(0, pane.top(), pane.width(), 1), QColor(255, 255, 255, 230));
    }
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    {
        // A faint helicopter watermark fills the empty corner without disturbing the texts.
        const QPainterPath heli = Helicopter_Silhouette();
        const QRectF hb = heli.boundingRect();
        QTransform t;
        t.translate(236, 150);
        t.rotate(6);
        t.scale(150 / hb.width(), 150 / hb.width());
        t.translate(-hb.center().x(), -hb.center().y());
        p.fillPath(t.map(heli), skin == Skin::Air ? QColor(0x10, 0x40, 0x80, 20) : QColor(0x30, 0x40, 0x20, 22));
    }
    Rule(p, 8, kAboutSize.width() - 8, 194, skin == Skin::Air ? 70 : 90);
    {
        // Soft shadow under the badge.
        QImage shade = New_Layer(kAboutSize);
        QPainter s(&shade);
        s.setRenderHint(QPainter::Antialiasing);
        s.setPen(Qt::NoPen);
        s.setBrush(QColor(0, 10, 30, 120));
        s.drawEllipse(QRectF(13, 13, 96, 96));
        s.end();
        Blur(shade, 6);
        p.drawImage(0, 0, shade);
    }
    Draw_Emblem(p, QRectF(11, 8, 96, 96));
    return picture;
}

}  // namespace artgen
