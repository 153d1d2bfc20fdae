/*
 * Mocks up the program's windows over their skin pictures. Each preview takes an RGB32 copy of the
 * picture; the menu and About pictures keep their size, and the 400 x 400 panel is stretched to
 * the options or results window size. Buttons, captions and placeholder boxes are then painted at
 * fixed pixel positions. Button and Text do all the drawing, and Font turns point sizes into pixel
 * sizes.
 */
#include "WindowPreviews.h"

#include <QFont>
#include <QPainter>
#include <cmath>

namespace artgen {
namespace {

// The skin colours of the buttons at rest (text, fill, border) and of the labels.
struct ButtonColours {
    // Button uses text as the caption pen, fill as the brush, and border as the outline pen.
    QColor text, fill, border;
};

ButtonColours Rest(Skin skin)
{
    // Air gets blues; any other skin gets the greens.
    if (skin == Skin::Air)
        return {QColor(0x8c, 0xcc, 0xfb), QColor(0x44, 0xa5, 0xe6), QColor(0x02, 0x7e, 0xa8)};
    return {QColor(0x73, 0xd8, 0x3d), QColor(0x34, 0xb8, 0x37), QColor(0x00, 0x91, 0x15)};
}

QFont Font(const QString& family, double points, bool bold, bool underline = false, bool italic = false)
{
    QFont font(family);
    // Converts points to pixels at 96 dpi: 12.75 pt gives 17 px, 9.75 gives 13, 9 gives 12, 8.25
    // gives 11, and 6.75 gives 9.
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    font.setUnderline(underline);
    font.setItalic(italic);
    return font;
}

void Button(QPainter& p, QRect r, const QString& text, Skin skin, const QFont& font, int border)
{
    const ButtonColours c = Rest(skin);
    p.setPen(QPen(c.border, border));
    p.setBrush(c.fill);
    // Insets by half the pen width so that the stroke stays inside r: a 2 px border insets 1 px on
    // each side.
    p.drawRoundedRect(QRectF(r).adjusted(border / 2.0, border / 2.0, -border / 2.0, -border / 2.0), 8, 8);
    p.setPen(c.text);
    p.setFont(font);
    // The caption is centred in the whole of r, not in the inset outline.
    p.drawText(r, Qt::AlignCenter, text);
}

void Text(QPainter& p, int x, int y, const QString& text, const QColor& colour, const QFont& font)
{
    p.setPen(colour);
    p.setFont(font);
    // The box is anchored at (x, y); a "\n" in text starts a new line below.
    p.drawText(QRect(x, y, 800, 200), Qt::AlignLeft | Qt::AlignTop, text);
}

QImage Stretched(const QImage& picture, QSize size)
{
    // The aspect ratio is ignored: the square panel becomes 785 x 427 or 673 x 458, about twice or
    // 1.7 times as wide.
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QImage Menu_Preview(const QImage& menu, Skin skin)
{
    QImage view = menu.convertToFormat(QImage::Format_RGB32);
    QPainter p(&view);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont font = Font(QStringLiteral("Tahoma"), 12.75, true);
    // Buttons are 25 px high, 32 px apart within a group and 40 px between groups; the separators
    // below fall in those gaps: 306 + 25 = 331, then 338, before 346; 410 + 25 = 435, then 442,
    // before 450.
    const int tops[] = {274, 306, 346, 378, 410, 450};
    const char* captions[] = {"Epreuve 1", "Epreuve 2", "Options", "Aide", "A propos", "Quitter"};
    for (int i = 0; i < 6; ++i)
        Button(p, QRect(584, tops[i], 129, 25), QString::fromLatin1(captions[i]), skin, font, 2);
    p.setPen(QPen(QColor(0xff, 0xc0, 0x80), 1));
    p.drawLine(608, 338, 688, 338);
    p.drawLine(608, 442, 688, 442);
    // Grey labels on Air, white on any other skin.
    const QColor label = skin == Skin::Air ? QColor(0x80, 0x80, 0x80) : Qt::white;
    Text(p, 6, 462, QStringLiteral("Skin :"), label, Font(QStringLiteral("Tahoma"), 6.75, true));
    p.setPen(QColor(0x7a, 0x7a, 0x7a));
    p.setBrush(Qt::white);
    // A white box standing for the skin selector, with the current skin's name written inside it.
    p.drawRect(QRect(6, 474, 68, 18));
    Text(p, 9, 477, skin == Skin::Air ? QStringLiteral("Air") : QStringLiteral("Terre"), Qt::black,
         Font(QStringLiteral("Tahoma"), 6.75, false));
    Text(p, 714, 480, QStringLiteral("v1.3 - 07/2005"), label, Font(QStringLiteral("Arial"), 8.25, true));
    return view;
}

QImage Options_Preview(const QImage& panel, Skin skin)
{
    QImage view = Stretched(panel, QSize(785, 427));
    QPainter p(&view);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor yellow(0xff, 0xff, 0x00);
    Text(p, 32, 16, QStringLiteral("CONFIGURATION"), yellow, Font(QStringLiteral("Tahoma"), 9.75, true));
    Text(p, 424, 16, QStringLiteral("ECRAN DE TEST"), yellow, Font(QStringLiteral("Tahoma"), 9.75, true));
    const char* commands[] = {"Commande 1 (Manche, main droite)", "Commande 2 (Levier, main gauche)",
                              "Commande 3 (Palonnier, pieds)"};
    const int tops[] = {62, 166, 270};
    // Each command block is laid out relative to its top, and the tops are 104 px apart.
    for (int i = 0; i < 3; ++i) {
        const int y = tops[i];
        Text(p, 42, y, QString::fromUtf8(commands[i]), Qt::white, Font(QStringLiteral("Arial"), 9, true, true));
        Text(p, 66, y + 24, QString::fromUtf8("Sensibilité"), Qt::white, Font(QStringLiteral("Arial"), 8.25, true));
        p.fillRect(QRect(132, y + 24, 97, 15), QColor(0xd8, 0xd8, 0xd8));
        Text(p, 232, y + 24, QStringLiteral(" 10"), Qt::white, Font(QStringLiteral("Arial"), 9, true));
        Text(p, 72, y + 50, QString::fromUtf8("Matériel"), Qt::white, Font(QStringLiteral("Arial"), 8.25, true));
        p.fillRect(QRect(132, y + 47, 96, 22), Qt::white);
        // The leading " \n" pushes the status onto the second line.
        Text(p, 234, y + 45, QStringLiteral(" \nEtat : OK"), Qt::white, Font(QStringLiteral("Arial"), 8.25, true));
    }
    p.setPen(QPen(QColor(0xc0, 0xc0, 0xc0), 2));
    // A frame with 8 px cut corners around the configuration area, with its ends near the top-left
    // caption.
    p.drawPolyline(QPolygon({QPoint(66, 16), QPoint(138, 16), QPoint(146, 24), QPoint(384, 24), QPoint(392, 32),
                             QPoint(392, 368), QPoint(384, 376), QPoint(24, 376), QPoint(16, 368), QPoint(16, 32),
                             QPoint(24, 24), QPoint(32, 32), QPoint(96, 32)}));
    // The white and black rectangles stand for the test screen.
    p.fillRect(QRect(424, 48, 329, 65), Qt::white);
    p.fillRect(QRect(424, 128, 331, 246), Qt::black);
    const QFont font = Font(QStringLiteral("Tahoma"), 9.75, true);
    // The only button whose caption is not bold.
    Button(p, QRect(14, 392, 81, 18), QString::fromUtf8("Par défaut"), skin,
           Font(QStringLiteral("Tahoma"), 9.75, false), 1);
    Button(p, QRect(204, 392, 81, 18), QStringLiteral("Ok"), skin, font, 1);
    Button(p, QRect(310, 392, 81, 18), QStringLiteral("Annuler"), skin, font, 1);
    Button(p, QRect(546, 390, 89, 18), QStringLiteral("Tester"), skin, font, 1);
    return view;
}

QImage Results_Preview(const QImage& panel, Skin skin)
{
    QImage view = Stretched(panel, QSize(673, 458));
    QPainter p(&view);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor yellow(0xff, 0xff, 0x00);
    const QFont title = Font(QStringLiteral("Tahoma"), 9.75, true);
    const QFont body = Font(QStringLiteral("Tahoma"), 9, true);
    Text(p, 72, 2, QStringLiteral("BILAN GRAPHIQUE"), yellow, title);
    // The black rectangle stands for the graph area.
    p.fillRect(QRect(32, 32, 608, 176), Qt::black);
    Text(p, 32, 264, QStringLiteral("VITESSE ET PRECISION DES MOUVEMENTS"), yellow, title);
    Text(p, 376, 264, QStringLiteral("MEMORISATION"), yellow, title);
    const int lines[] = {288, 312, 336, 360};
    const char* labels[] = {"Commande 1: vitesse= .312, précision= 7.4", "Commande 1: vitesse= .288, précision= 5.1",
                            "Commande 2: vitesse= .341, précision= 6.8", "Commande 3: vitesse= .402, précision= 9.2"};
    for (int i = 0; i < 4; ++i)
        Text(p, 32, lines[i], QString::fromUtf8(labels[i]), Qt::white, body);
    Text(p, 32, 384, QString::fromUtf8("Temps moyen de réaction aux sons: 612ms\n     Taux d'erreurs: 1/ 9"), Qt::white,
         body);
    Text(p, 376, 296, QString::fromUtf8("La forme lumineuse est apparue 7 fois,\n     vous l'avez reconnu 6 fois."),
         Qt::white, body);
    Text(p, 376, 328,
         QString::fromUtf8(
             "Suite de nombres: 7 , 5 , 1 , 29 ,\n     vous avez entré: 7 , 5 , 1 , 28 ,\n     nombre d'erreurs: 1"),
         Qt::white, body);
    // Each tuple is (x, y, width, caption); width 25 marks the square "?" buttons, which get
    // height 20, while the others get 17.
    for (auto [x, y, w, t] :
         {std::tuple{40, 216, 25, "?"}, std::tuple{304, 400, 25, "?"}, std::tuple{624, 376, 25, "?"},
          std::tuple{360, 416, 81, "Retour"}, std::tuple{576, 416, 81, "Quitter"}})
        Button(p, QRect(x, y, w, w == 25 ? 20 : 17), QString::fromLatin1(t), skin, title, 1);
    // Panel_Picture's dark band starts at 90 % of the height, which is 412 px once stretched to
    // 458, so this red text at y 440 lies on it.
    Text(p, 120, 440, QString::fromUtf8("Voici la page compilant vos résultats au test.  Trois parties..."),
         QColor(0xff, 0, 0), Font(QStringLiteral("Tahoma"), 9.75, true, false, true));
    return view;
}

QImage About_Preview(const QImage& about, Skin skin)
{
    QImage view = about.convertToFormat(QImage::Format_RGB32);
    QPainter p(&view);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont font = Font(QStringLiteral("Tahoma"), 8.25, true);
    // The "\n" splits this into two stacked lines.
    Text(p, 114, 66, QStringLiteral("07/2005\nKelvo v1.3 pour Linux"), Qt::black, font);
    Text(p, 18, 126, QStringLiteral("Kelvo"), Qt::black, font);
    Text(p, 12, 204, QStringLiteral("contact@kelvo.example"), QColor(0, 0, 0xff),
         Font(QStringLiteral("Tahoma"), 9.75, true, true));
    Button(p, QRect(222, 204, 81, 18), QStringLiteral("Ok"), skin, Font(QStringLiteral("Tahoma"), 9.75, true), 1);
    return view;
}

}  // namespace artgen
