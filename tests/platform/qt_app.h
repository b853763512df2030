// The one QApplication of a test executable, created on first use (windows
// and boxes need it; tests run on the offscreen platform).
#pragma once

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace vxtest {

inline QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "vxtest";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Lets events run, without spinning, until `done` or `limitMs` have passed; `done` as it is then.
inline bool waitUntil(const std::function<bool()>& done, int limitMs) {
    if (done()) return true;
    QEventLoop loop;
    QTimer check;
    check.setInterval(20);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    check.start();
    loop.exec();
    return done();
}

}  // namespace vxtest
