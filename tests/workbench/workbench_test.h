// A workbench test runs in a fresh application folder with its own settings
// store, clean shared data and no trace log; windows are shown offscreen.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSettings>

#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "common/wizard/frmWizard1.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_replies.h"
#include "tests/platform/qt_app.h"
#include "tests/platform/screens.h"
#include "tests/support/finish_wizard.h"
#include "tests/support/run_folder.h"

namespace vxtest {

class WorkbenchTest : public ::testing::Test {
public:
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
        m.releaseMsgBox();
        m.releaseLog();
        m.releaseSetting();
        m.releaseSeriesProperties();
        wbData() = WorkbenchData{};
        QFile::copy(QStringLiteral(VX_APP_DIR "/noreports.htm"), appPath("noreports.htm"));
        // The default and present rules, as an installed workbench has them.
        for (const char* rules : {"ENGINE.CND", "ENGINE.USR"}) QFile::copy(QStringLiteral(VX_APP_DIR "/ENGINE.CND"), appPath(QLatin1String(rules)));
        for (const char* page : {"noreports.htm", "rootreports.htm"})
            QFile::copy(QStringLiteral(VX_APP_DIR "/") + QLatin1String(page), appPath(QLatin1String(page)));
        // The server hosts, as in the application folder; they load their libraries from beside their target.
        for (const char* host : {"zododedur", "vazevav"})
            QFile::link(QStringLiteral(VX_APP_DIR "/") + QLatin1String(host), appPath(QLatin1String(host)));
    }

    QString appFolder() const { return QString::fromStdString(run.path()); }
    QString appPath(const QString& name) const { return appFolder() + QLatin1Char('/') + name; }
    bool exists(const QString& name) const { return QFileInfo::exists(appPath(name)); }
    void touch(const QString& name) const {
        QDir().mkpath(QFileInfo(appPath(name)).path());
        QFile file(appPath(name));
        file.open(QIODevice::WriteOnly);
        file.write("x");
    }
    // A fixture copied into the application folder.
    QString copyFixture(const QString& name) const {
        const QString target = appPath(name);
        QFile::copy(QString::fromStdString(fixture("workbench/" + name.toStdString())), target);
        return target;
    }

    RunFolder run;
};

// After a run of the example: no error box. The engine's notice of
// observations set aside after a break in the parameters (the untransformed
// series' growing swings) is the only message allowed.
inline void expectNoMessageButTheSetAsideNotice(const forms::ScriptedReplies& replies) {
    const auto messages = replies.shown(forms::DialogKind::Message);
    EXPECT_LE(messages.size(), 1u);
    for (const auto& m : messages)
        EXPECT_TRUE(m.text.contains("observations have been set aside")) << m.text.toStdString();
}

}  // namespace vxtest
