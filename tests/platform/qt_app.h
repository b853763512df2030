// The one QApplication of a test executable, created on first use (windows
// and boxes need it; tests run on the offscreen platform).
#pragma once

#include <QApplication>

namespace vxtest {

inline QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "vxtest";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace vxtest
