// Screenshots of the tests' windows: with VX_SCREENS_DIR set, they are
// saved there (docs/screens is made this way).
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

namespace vxtest {

// With VX_SCREENS_DIR set, saves `image` there as a screenshot.
inline void keepScreen(const QImage& image, const char* name) {
    const QByteArray folder = qgetenv("VX_SCREENS_DIR");
    if (!folder.isEmpty()) image.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name) + ".png");
}

// Renders a window; with VX_SCREENS_DIR set, also saves it there.
inline QImage grab(QWidget& window, const char* name) {
    QCoreApplication::processEvents();
    const QImage image = window.grab().toImage();
    keepScreen(image, name);
    return image;
}

}  // namespace vxtest
