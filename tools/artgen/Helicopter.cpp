/*
 * Paints a side view of a camouflaged helicopter into a transparent layer with QPainter, in the
 * model units of the shapes namespace. Helicopter_Layer sets one transform, then draws back to
 * front: far-side skid, pod and stabiliser; the hull with livery, shading, panel lines, markings,
 * engine details, cockpit and outline; near-side details and weapons; near skid; tail rotor; rotor
 * head; main rotor. The helpers take `scale` so that pens and offsets meant as device pixels are
 * divided by it. Helicopter_Silhouette unites the same shapes into one flat path.
 */
#include "Helicopter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "Camouflage.h"
#include "HelicopterShapes.h"
#include "Raster.h"

namespace artgen {
namespace {

using namespace shapes;

// The camouflage is rendered in device pixels rather than helicopter units, so it matches the
// screen resolution. blobSize of 5.5 × scale keeps the blobs at the same size relative to the hull
// at any scale.
void Fill_With_Livery(QPainter& p, const QPainterPath& hull, const HelicopterLook& look, double scale)
{
    // The hull's bounding box in device pixels, grown by 2 pixels on every side so antialiased
    // edges still fall on livery.
    const QRect device = p.transform().map(hull).boundingRect().toAlignedRect().adjusted(-2, -2, 2, 2);
    CamoStyle style;
    style.colours = look.livery;
    style.blobSize = 5.5 * scale;
    style.stretchX = 2.0;
    style.firstCover = -0.02;
    style.secondCover = 0.06;
    style.branchCover = 0.12;
    style.seed = look.seed;
    const QImage livery = Camouflage(device.size(), style);
    p.save();
    p.setClipPath(hull);
    // The clip was set under the model transform and stays in device space. Resetting the
    // transform places the image's pixels one to one on the device at the box's corner, without
    // resampling.
    const QTransform t = p.transform();
    p.resetTransform();
    p.drawImage(device.topLeft(), livery);
    p.setTransform(t);
    p.restore();
}

// Light from above: a sheen along the flank, the belly in shade, the rear of
// the cabin turning away, a bright rim along the top edges and the sky's blue
// reflected under the belly.
void Shade_Hull(QPainter& p, const QPainterPath& hull, double scale)
{
    // One device pixel in model units, so the rim lines below stay 1.8 to 2.2 pixels wide and 1.3
    // to 1.5 pixels off the edge at any scale.
    const double px = 1.0 / scale;
    p.save();
    p.setClipPath(hull);
    // Runs from just above the rotor mast (y −23) to below the belly (y 11): warm highlights high
    // up, turning to shadow from 62% down, darkest at the belly.
    QLinearGradient light(0, -23, 0, 11);
    light.setColorAt(0.00, QColor(255, 255, 240, 60));
    light.setColorAt(0.35, QColor(255, 255, 240, 22));
    light.setColorAt(0.50, QColor(255, 255, 240, 36));
    light.setColorAt(0.62, QColor(0, 0, 0, 0));
    light.setColorAt(0.80, QColor(0, 0, 0, 85));
    light.setColorAt(1.00, QColor(0, 0, 0, 175));
    p.fillRect(QRectF(-5, -30, 115, 45), light);

    QLinearGradient boom(0, -7.5, 0, 2);
    boom.setColorAt(0.0, QColor(255, 255, 240, 55));
    boom.setColorAt(0.3, QColor(255, 255, 240, 20));
    boom.setColorAt(0.55, QColor(0, 0, 0, 0));
    boom.setColorAt(1.0, QColor(0, 0, 0, 120));
    // Only the part of the boom outside the cabin gets this gradient, so the cabin is not shaded
    // twice.
    p.fillPath(Tail_Boom().subtracted(Cabin()), boom);

    QLinearGradient rear(41, 0, 53, 0);
    rear.setColorAt(0, QColor(0, 0, 0, 90));
    rear.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillPath(Cabin(), rear);

    QRadialGradient nose(QPointF(93, -3.5), 9);
    nose.setColorAt(0, QColor(255, 255, 240, 45));
    nose.setColorAt(1, QColor(255, 255, 240, 0));
    p.fillPath(Cabin(), nose);

    // Specular streak along the rounded flank of the cabin.
    p.save();
    // A circle of radius 22 squashed to 16% height becomes a streak 44 units long and about 7
    // units tall, centred at (72, −5.2).
    p.translate(72, -5.2);
    p.scale(1.0, 0.16);
    QRadialGradient streak(QPointF(0, 0), 22);
    streak.setColorAt(0, QColor(255, 255, 245, 70));
    streak.setColorAt(1, QColor(255, 255, 245, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(streak);
    p.drawEllipse(QPointF(0, 0), 22, 22);
    p.restore();

    // Shadow of the cowling on the roof.
    QLinearGradient eaves(0, -10.4, 0, -7.2);
    eaves.setColorAt(0, QColor(0, 0, 0, 80));
    eaves.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(47, -10.4, 36, 3.2), eaves);

    p.setBrush(Qt::NoBrush);
    // Both strokes follow the hull edge, and the clip keeps only their inner half. Shifting the
    // warm stroke down puts a bright rim along the top edges. Shifting the blue one up (below)
    // leaves a sky-coloured band along the bottom edges.
    p.setPen(QPen(QColor(255, 255, 235, 130), 1.8 * px));
    p.save();
    p.translate(0, 1.3 * px);
    p.drawPath(hull);
    p.restore();
    p.setPen(QPen(QColor(150, 195, 235, 90), 2.2 * px));
    // This translate is undone by the final restore, which also drops the hull clip.
    p.translate(0, -1.5 * px);
    p.drawPath(hull);
    p.restore();
}

void Draw_Panel_Lines(QPainter& p, double scale)
{
    // Both pens are 0.9 device pixels wide.
    QPen seam(QColor(10, 14, 8, 120), 0.9 / scale);
    QPen shine(QColor(255, 255, 230, 55), 0.9 / scale);
    // Each line is drawn twice: first a light copy half a pixel down and to the right, then the
    // dark seam in its true place, so panel lines read as engraved.
    auto both = [&](auto draw) {
        p.setPen(shine);
        p.save();
        p.translate(0.5 / scale, 0.6 / scale);
        draw();
        p.restore();
        p.setPen(seam);
        draw();
    };
    p.setBrush(Qt::NoBrush);
    both([&] { p.drawRoundedRect(QRectF(57.5, -8.6, 17.5, 17.8), 1.2, 1.2); });  // sliding door
    both([&] { p.drawLine(QPointF(50, -9.6), QPointF(50, 9.5)); });
    both([&] { p.drawLine(QPointF(78.5, -10.5), QPointF(79.5, 9.8)); });
    both([&] { p.drawLine(QPointF(53, -15.8), QPointF(53, -9.6)); });  // cowling panels
    both([&] { p.drawLine(QPointF(66, -16.1), QPointF(66, -10.2)); });
    both([&] { p.drawLine(QPointF(46, -13.0), QPointF(81, -12.6)); });
    both([&] { p.drawLine(QPointF(26, -7.5), QPointF(26, -0.4)); });  // boom joints
    both([&] { p.drawLine(QPointF(36, -8.1), QPointF(36, 1.8)); });
    // Rivets along the door frame.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 14, 8, 90));
    // Rivets every 1.6 units from 58.5 up to 74.5: eleven of them along the bottom of the door
    // frame.
    for (double x = 58.5; x < 75; x += 1.6)
        p.drawEllipse(QPointF(x, 9.6), 0.18, 0.18);
}

void Draw_Glass(QPainter& p, const QPainterPath& glass, double scale)
{
    // The pane's height runs from y −11 to 0: blue-grey at the top, nearly black at the bottom.
    QLinearGradient tint(0, -11, 0, 0);
    tint.setColorAt(0.0, QColor(0x48, 0x6e, 0x86));
    tint.setColorAt(0.45, QColor(0x1c, 0x33, 0x44));
    tint.setColorAt(1.0, QColor(0x0b, 0x16, 0x1e));
    p.fillPath(glass, tint);
    p.save();
    p.setClipPath(glass);
    // A broad sky reflection and a thin glint across the pane.
    QPainterPath reflection;
    reflection.moveTo(80, -11);
    reflection.lineTo(90, -11);
    reflection.lineTo(82, 0);
    reflection.lineTo(76, 0);
    reflection.closeSubpath();
    QLinearGradient sheen(80, -11, 84, 0);
    sheen.setColorAt(0, QColor(220, 240, 255, 150));
    sheen.setColorAt(1, QColor(220, 240, 255, 20));
    p.fillPath(reflection, sheen);
    // The glint is 1.4 device pixels wide, and the pane outline below 1.43.
    p.setPen(QPen(QColor(255, 255, 255, 170), 0.7 / scale * 2));
    p.drawLine(QPointF(93, -9), QPointF(88, -1));
    p.restore();
    p.setPen(QPen(QColor(12, 16, 10), 1.1 / scale * 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(glass);
}

void Draw_Cockpit(QPainter& p, double scale)
{
    // Each pane gets the same tint, reflection and outline. The reflection lies between x 76 and
    // 90 and is clipped to the glass, so it shows only on panes reaching that far forward, not on
    // the cabin windows.
    Draw_Glass(p, Glazing(), scale);
    Draw_Glass(p, Chin_Window(), scale);
    // Window posts.
    p.setPen(QPen(QColor(30, 36, 24), 1.0 / scale * 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(86.6, -10.1), QPointF(86.0, -1.2));
    p.drawLine(QPointF(93.2, -7.6), QPointF(92.8, -0.9));
    // Cabin windows in the door and behind it.
    QPainterPath windows;
    windows.addRoundedRect(QRectF(59.3, -7.0, 6.2, 5.0), 1.0, 1.0);
    windows.addRoundedRect(QRectF(67.2, -7.0, 6.2, 5.0), 1.0, 1.0);
    windows.addRoundedRect(QRectF(51.5, -7.0, 4.2, 4.2), 1.0, 1.0);
    Draw_Glass(p, windows, scale);
}

void Draw_Engine_Details(QPainter& p, double scale)
{
    // Exhaust: a dark mouth and soot washing back over the boom.
    QRadialGradient soot(QPointF(42, -11.5), 9);
    soot.setColorAt(0, QColor(10, 10, 8, 150));
    soot.setColorAt(1, QColor(10, 10, 8, 0));
    p.save();
    // Clipping to the hull keeps the soot on the skin, not on the background around the exhaust.
    p.setClipPath(Hull());
    p.setPen(Qt::NoPen);
    p.setBrush(soot);
    p.drawEllipse(QPointF(42, -10.5), 10, 4.5);
    p.restore();
    // The exhaust pipe points backwards out of the cowling.
    QPainterPath pipe;
    pipe.moveTo(50.5, -14.6);
    pipe.lineTo(45.2, -13.9);
    pipe.cubicTo(44.4, -13.8, 44.4, -11.2, 45.2, -11.1);
    pipe.lineTo(50.5, -10.6);
    pipe.closeSubpath();
    QLinearGradient steel(0, -14.6, 0, -10.6);
    steel.setColorAt(0, QColor(0x7c, 0x78, 0x6c));
    steel.setColorAt(0.4, QColor(0x4a, 0x46, 0x3e));
    steel.setColorAt(1, QColor(0x1c, 0x1a, 0x16));
    p.setBrush(steel);
    p.setPen(QPen(QColor(12, 14, 10), 0.9 / scale * 1.3));
    p.drawPath(pipe);
    p.setBrush(QColor(6, 6, 5));
    p.drawEllipse(QPointF(45.0, -12.5), 0.7, 1.4);
    // Intake grille at the front of the cowling.
    const QRectF intake(76.3, -15.0, 4.2, 3.2);
    p.setBrush(QColor(18, 20, 16));
    p.drawRoundedRect(intake, 0.8, 0.8);
    p.setPen(QPen(QColor(90, 96, 80), 0.6 / scale));
    // Bars every 0.8 units, stopping 0.3 short of the bottom. The intake spans y −15 to −11.8, so
    // bars fall at −14.2, −13.4 and −12.6.
    for (double y = intake.top() + 0.8; y < intake.bottom() - 0.3; y += 0.8)
        p.drawLine(QPointF(intake.left() + 0.5, y), QPointF(intake.right() - 0.5, y));
}

void Draw_Weapons(QPainter& p, const HelicopterLook& look, double scale)
{
    // Wing shading comes from the livery's first-blob colour, so the wing matches whatever livery
    // is chosen.
    const QColor olive = look.livery[1];
    QLinearGradient wing(0, 2, 0, 4.5);
    wing.setColorAt(0, olive.lighter(115));
    wing.setColorAt(1, olive.darker(160));
    p.setPen(QPen(QColor(12, 14, 10), 1.0 / scale * 1.2));
    p.setBrush(wing);
    p.drawPath(Stub_Wing());
    QLinearGradient pod(0, 5.2, 0, 9.8);
    pod.setColorAt(0, QColor(0x6a, 0x6e, 0x5e));
    pod.setColorAt(0.35, QColor(0x4a, 0x4e, 0x40));
    pod.setColorAt(1, QColor(0x1e, 0x20, 0x1a));
    p.setBrush(pod);
    p.drawPath(Rocket_Pod());
    p.setPen(QPen(QColor(10, 12, 8, 150), 0.7 / scale));
    p.drawLine(QPointF(64, 5.4), QPointF(64, 9.6));
    p.drawLine(QPointF(72.5, 5.4), QPointF(72.5, 9.6));
    // Pylon between wing and pod.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2a, 0x2c, 0x24));
    p.drawRect(QRectF(67, 4.1, 2.5, 1.2));
}

void Draw_Markings(QPainter& p, const HelicopterLook& look)
{
    // Serial text and the warning band are optional.
    if (!look.markings)
        return;
    QFont stencil(QStringLiteral("DejaVu Sans"));
    stencil.setBold(true);
    stencil.setPixelSize(48);
    QPainterPath serial;
    serial.addText(0, 0, stencil, QStringLiteral("KV-01"));
    const QRectF box = serial.boundingRect();
    QTransform fit;
    fit.translate(27.6, -1.3);
    // The text is laid out large, at 48 pixels, then squeezed into a 7.6 × 2.6 unit box whose
    // bottom-left corner is at (27.6, −1.3).
    fit.scale(7.6 / box.width(), 2.6 / box.height());
    fit.translate(-box.left(), -box.bottom());
    // Painted on the curved boom, so it follows the slight taper: a small shear.
    fit.shear(0, -0.015);
    p.fillPath(fit.map(serial), QColor(20, 22, 16, 190));
    // A small yellow warning band on the tail rotor gearbox fairing.
    p.fillRect(QRectF(8.4, -6.3, 1.2, 5.0), QColor(0xd8, 0xb0, 0x2a, 200));
}

void Draw_Skid(QPainter& p, const QColor& colour)
{
    // Tube width is in model units, not pixels, so skids thicken with scale. Callers translate the
    // painter to draw the far-side skid.
    QPen tube(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(tube);
    p.setBrush(Qt::NoBrush);
    p.drawPath(Skid());
    QPen glint(QColor(255, 255, 230, 70), 0.45, Qt::SolidLine, Qt::RoundCap);
    p.setPen(glint);
    p.drawLine(QPointF(54, 17.75), QPointF(90, 17.75));
}

// A rotor turning too fast to see: a faint disc, darker towards the hub, with
// the blades smeared into sectors.
void Draw_Rotor_Disc(QPainter& p, QPointF hub, double rx, double ry, int blades, double phase, double strength,
                     double sheen)
{
    p.save();
    p.translate(hub);
    // Scaling y by ry/rx turns the circle of radius rx into an ellipse of height ry. Every
    // gradient and pie below is drawn as a circle in this squashed space. The tail rotor passes
    // equal radii and stays round.
    p.scale(1.0, ry / rx);
    if (sheen > 0) {
        QRadialGradient glow(QPointF(0, 0), rx);
        glow.setColorAt(0.0, QColor(240, 245, 230, 0));
        // `sheen` and `strength` multiply alpha. For example, the tail rotor's strength of 1.1
        // gives a hub alpha of 120 × 1.1 = 132.
        glow.setColorAt(0.75, QColor(240, 245, 230, static_cast<int>(70 * sheen)));
        glow.setColorAt(0.97, QColor(240, 245, 230, static_cast<int>(110 * sheen)));
        glow.setColorAt(1.0, QColor(240, 245, 230, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QPointF(0, 0), rx, rx);
    }
    QRadialGradient disc(QPointF(0, 0), rx);
    disc.setColorAt(0.0, QColor(20, 22, 20, static_cast<int>(120 * strength)));
    disc.setColorAt(0.35, QColor(20, 22, 20, static_cast<int>(70 * strength)));
    disc.setColorAt(0.9, QColor(20, 22, 20, static_cast<int>(45 * strength)));
    disc.setColorAt(1.0, QColor(20, 22, 20, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(QPointF(0, 0), rx, rx);
    for (int b = 0; b < blades; ++b) {
        // Blades are spread evenly (90° apart for four) and turned by `phase`. Each conical smear
        // fades out within 0.12 of a turn, about 43°, inside its 45° pie; angles for drawPie are
        // in sixteenths of a degree.
        const double a = phase + 360.0 * b / blades;
        QConicalGradient smear(QPointF(0, 0), -a);
        smear.setColorAt(0.0, QColor(15, 16, 14, static_cast<int>(150 * strength)));
        smear.setColorAt(0.07, QColor(15, 16, 14, static_cast<int>(40 * strength)));
        smear.setColorAt(0.12, QColor(15, 16, 14, 0));
        smear.setColorAt(1.0, QColor(15, 16, 14, 0));
        p.setBrush(smear);
        // The pie stops at 0.98 of the radius, just inside the bright tip ring.
        p.drawPie(QRectF(-rx * 0.98, -rx * 0.98, rx * 1.96, rx * 1.96), static_cast<int>(-a * 16),
                  static_cast<int>(45 * 16));
    }
    // The blade tips trace a faint bright ring.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, static_cast<int>(50 * strength)), rx * 0.012));
    p.drawEllipse(QPointF(0, 0), rx * 0.97, rx * 0.97);
    p.restore();
}

void Draw_Rotor_Head(QPainter& p, double scale)
{
    QLinearGradient metal(0, -22, 0, -15);
    metal.setColorAt(0, QColor(0x8a, 0x8c, 0x80));
    metal.setColorAt(0.5, QColor(0x3a, 0x3c, 0x34));
    metal.setColorAt(1, QColor(0x1a, 0x1b, 0x16));
    p.setPen(QPen(QColor(10, 10, 8), 0.9 / scale * 1.2));
    p.setBrush(metal);
    // Mast below the hub, a cap around it, then a dark bar 18 units wide for the blade roots.
    p.drawRect(QRectF(kHub.x() - 1.1, kHub.y(), 2.2, 5.0));
    p.drawRoundedRect(QRectF(kHub.x() - 3.6, kHub.y() - 1.4, 7.2, 2.4), 1.0, 1.0);
    // Blade roots.
    p.setBrush(QColor(0x22, 0x24, 0x1e));
    p.drawRect(QRectF(kHub.x() - 9, kHub.y() - 0.9, 18, 1.0));
}

}  // namespace

QImage Helicopter_Layer(QSize canvas, QPointF centre, double scale, double pitch, const HelicopterLook& look)
{
    QImage layer = New_Layer(canvas);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Points map back to front: shifted by −50 in x, scaled, turned by `pitch` degrees and placed
    // at `centre`. The model point (50, 0) therefore lands on `centre`, and the pitch turns the
    // machine about it.
    p.translate(centre);
    p.rotate(pitch);
    p.scale(scale, scale);
    p.translate(-50, 0);
    // Used for outlines that stay the same number of device pixels at any scale.
    const double px = 1.0 / scale;  // one device pixel in helicopter units

    const QColor outline(12, 14, 10);
    // Far side first: the other skid and the other stub wing, in shade.
    p.save();
    // The far skid is drawn up and back by (−2.6, −1.6) and darker, so the hull, drawn later,
    // hides most of it.
    p.translate(-2.6, -1.6);
    Draw_Skid(p, QColor(0x22, 0x24, 0x1c));
    p.restore();
    p.setPen(QPen(outline, px));
    p.setBrush(look.livery[1].darker(170));
    // The far pod, shifted by (−2, −1) and darkened.
    p.drawPath(QTransform::fromTranslate(-2.0, -1.0).map(Rocket_Pod()));
    // Horizontal stabiliser on the far side of the boom.
    p.setBrush(look.livery[1].darker(160));
    p.drawRoundedRect(QRectF(12, -4.2, 9, 1.6), 0.7, 0.7);

    const QPainterPath hull = Hull();
    // Fills come first and the outline last, so the outline covers the edges of every fill.
    Fill_With_Livery(p, hull, look, scale);
    Shade_Hull(p, hull, scale);
    Draw_Panel_Lines(p, scale);
    Draw_Markings(p, look);
    Draw_Engine_Details(p, scale);
    Draw_Cockpit(p, scale);
    // The outline is 1.3 device pixels, with round joins so corners do not spike.
    p.setPen(QPen(outline, 1.3 * px, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hull);

    // Near stabiliser, tail skid, antennas, nav light.
    QLinearGradient stab(0, -2.6, 0, 0.2);
    stab.setColorAt(0, look.livery[0].lighter(120));
    stab.setColorAt(1, look.livery[1].darker(150));
    p.setPen(QPen(outline, 1.1 * px));
    p.setBrush(stab);
    p.drawRoundedRect(QRectF(13, -2.8, 10, 2.0), 0.9, 0.9);
    p.setPen(QPen(QColor(0x22, 0x24, 0x1c), 0.9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4.5, -1.5), QPointF(6.5, 2.5));
    p.setPen(QPen(QColor(0x18, 0x18, 0x14), 0.45, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(30, -7.4), QPointF(28.5, -10.5));
    p.drawLine(QPointF(70, 10.5), QPointF(68, 13));
    p.drawLine(QPointF(99.6, 1.2), QPointF(103.5, 1.5));  // pitot probe
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0x40, 0x30));
    p.drawEllipse(QPointF(5.4, -22.3), 0.7, 0.7);

    Draw_Weapons(p, look, scale);
    Draw_Skid(p, QColor(0x30, 0x33, 0x28));

    // Tail rotor in front of the fin, then the main rotor above everything.
    Draw_Rotor_Disc(p, kTailHub, kTailRotorRadius, kTailRotorRadius, 4, look.rotorPhase * 1.7 + 20, 1.1,
                    look.rotorSheen);
    p.setPen(QPen(outline, px));
    p.setBrush(QColor(0x2a, 0x2c, 0x26));
    p.drawEllipse(kTailHub, 1.1, 1.1);
    Draw_Rotor_Head(p, scale);
    // The main disc sits 0.6 units above the hub, with kRotorTilt as its vertical radius.
    Draw_Rotor_Disc(p, QPointF(kHub.x(), kHub.y() - 0.6), kRotorRadius, kRotorTilt, 4, look.rotorPhase, 1.0,
                    look.rotorSheen);
    p.end();
    return layer;
}

QPainterPath Helicopter_Silhouette()
{
    // Unites the hull, pod, wing, skid, rotor, tail rotor and near stabiliser into one filled
    // shape. simplified() merges the overlaps into a single outline, so a flat fill or stroke
    // shows no inner seams.
    QPainterPath shape = Hull();
    shape = shape.united(Rocket_Pod()).united(Stub_Wing());
    QPainterPathStroker tube;
    // The skid is an open path drawn with a pen elsewhere, so it is stroked 1.8 units wide here to
    // give it an area to unite.
    tube.setWidth(1.8);
    tube.setCapStyle(Qt::RoundCap);
    shape = shape.united(tube.createStroke(Skid()));
    QPainterPath rotor;
    rotor.addRoundedRect(QRectF(kHub.x() - kRotorRadius, kHub.y() - 1.6, 2 * kRotorRadius, 2.0), 1.0, 1.0);
    rotor.addRect(QRectF(kHub.x() - 1.2, kHub.y(), 2.4, 5.0));
    shape = shape.united(rotor);
    QPainterPath tailRotor;
    tailRotor.addEllipse(kTailHub, 1.2, kTailRotorRadius);
    shape = shape.united(tailRotor);
    QPainterPath stab;
    stab.addRoundedRect(QRectF(13, -2.8, 10, 2.0), 0.9, 0.9);
    return shape.united(stab).simplified();
}

}  // namespace artgen
