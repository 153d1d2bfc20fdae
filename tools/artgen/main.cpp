// kelvo_artgen <assets folder> [<preview folder>]
//
// Draws every picture, pointer and icon of the program into the assets folder
// (skins/, cursors/, icons/). With a preview folder it also writes the menu,
// options, results and About windows mocked up over their pictures, to check
// by eye that buttons and texts read on them. The drawing is fully seeded: the
// same source gives the same files.
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>

#include "Emblem.h"
#include "Pointers.h"
#include "Scenes.h"
#include "WindowPreviews.h"

namespace {

bool Save(const QImage& image, const QString& path, int quality = -1)
{
    QDir().mkpath(QFileInfo(path).path());
    QImageWriter writer(path);
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: kelvo_artgen <assets folder> [<preview folder>]\n");
        return 2;
    }
    for (const char* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans")});

    const QString assets = QString::fromLocal8Bit(argv[1]);
    const QString preview = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    constexpr int kJpegQuality = 92;
    bool ok = true;

    using artgen::Skin;
    const struct {
        Skin skin;
        const char* name;
    } skins[] = {{Skin::Air, "air"}, {Skin::Terre, "terre"}};
    for (const auto& s : skins) {
        const QString name = QString::fromLatin1(s.name);
        const QImage menu = artgen::Menu_Picture(s.skin);
        const QImage panel = artgen::Panel_Picture(s.skin);
        const QImage about = artgen::About_Picture(s.skin);
        ok &= Save(menu, assets + "/skins/menu_" + name + ".jpg", kJpegQuality);
        ok &= Save(panel, assets + "/skins/panel_" + name + ".jpg", kJpegQuality);
        ok &= Save(about, assets + "/skins/about_" + name + ".jpg", kJpegQuality);
        if (!preview.isEmpty()) {
            ok &= Save(artgen::Menu_Preview(menu, s.skin), preview + "/menu_" + name + ".png");
            ok &= Save(artgen::Options_Preview(panel, s.skin), preview + "/options_" + name + ".png");
            ok &= Save(artgen::Results_Preview(panel, s.skin), preview + "/results_" + name + ".png");
            ok &= Save(artgen::About_Preview(about, s.skin), preview + "/about_" + name + ".png");
        }
    }
    ok &= Save(artgen::Hand_Pointer(), assets + "/cursors/hand.png");
    ok &= Save(artgen::Blank_Pointer(), assets + "/cursors/blank.png");
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        ok &= Save(artgen::Emblem_Icon(size), assets + QStringLiteral("/icons/kelvo_%1.png").arg(size));
    return ok ? 0 : 1;
}
