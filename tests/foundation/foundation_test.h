// A foundation test runs in a fresh application folder, with its own
// settings store, a clean main module and no trace log.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "common/foundation/vxmain.h"
#include "platform/forms/application.h"
#include "tests/platform/qt_app.h"
#include "tests/support/run_folder.h"

namespace vxtest {

class FoundationTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtApp();
        forms::App().Path = appFolder();
        forms::App().Title = QStringLiteral("Veltrix");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, appFolder() + QStringLiteral("/config"));
        MainModule& m = vxmain();
        m.bExit = false;
        m.bTrace = false;
        m.bPropertiesApplied = true;
        m.iDecimals = 0;
        m.buff_analyze.clear();
        m.releaseMsgBox();
        m.releaseLog();
        m.releaseSetting();
        m.releaseSeriesProperties();
    }

    QString appFolder() const { return QString::fromStdString(run.path()); }
    QString appPath(const char* name) const { return appFolder() + QLatin1Char('/') + QLatin1String(name); }
    bool exists(const char* name) const { return QFileInfo::exists(appPath(name)); }

    RunFolder run;
};

}  // namespace vxtest
