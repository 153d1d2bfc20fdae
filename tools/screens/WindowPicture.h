// A window's picture for the README, as the screen shows it on an X server
// (QT_QPA_PLATFORM=xcb), else as it draws itself.
#pragma once

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdio>

namespace kelvo {

// Shows `window`, writes its picture to `file` and hides it again; says which
// file it wrote. False when it could not.
inline bool Save(QWidget& window, const QString& file)
{
    window.show();
    window.raise();
    if (!QTest::qWaitForWindowExposed(&window, 5000))
        return false;
    QTest::qWait(300);
    const QPixmap picture = QGuiApplication::platformName() == "xcb"
                                ? window.screen()->grabWindow(0, window.x(), window.y(), window.width(),
                                                              window.height())
                                : window.grab();
    const bool saved = picture.save(file);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", file.toUtf8().constData());
    window.hide();
    return saved;
}

}  // namespace kelvo
