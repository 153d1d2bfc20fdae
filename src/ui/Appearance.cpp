#include "ui/Appearance.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>
#include <cmath>

namespace kelvo {

void Set_Up_Appearance(QApplication& app)
{
    // fontconfig does not scan the folder where this Tahoma is installed. Only
    // its regular face is taken: the bold face of that family is drawn with
    // hairline strokes, and the bold that Qt derives from the regular face
    // reads far better at the layouts' small sizes.
    if (const char* file = "/usr/share/wine/fonts/tahoma.ttf"; QFile::exists(file))
        QFontDatabase::addApplicationFont(file);
    QFont::insertSubstitution("MS Sans Serif", "Tahoma");
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "Arimo"});
    QFont::insertSubstitutions("Tahoma", {"DejaVu Sans"});

    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::French), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

QFont Layout_Font(const QString& family, double points, bool bold, bool underline)
{
    QFont font(family);
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    font.setUnderline(underline);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

}  // namespace kelvo
