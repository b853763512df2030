// A batch test runs in a fresh application folder with its own settings
// store and clean shared data; windows are shown offscreen.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QWidget>
#include <functional>

#include "batch/batch_data.h"
#include "batch/main/frmMain.h"
#include "common/foundation/Log.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_replies.h"
#include "tests/platform/qt_app.h"
#include "tests/platform/screens.h"
#include "tests/support/run_folder.h"

namespace vxtest {

class BatchTest : public ::testing::Test {
public:
    void SetUp() override {
        qtApp();
        forms::App().Path = appFolder();
        forms::App().Title = QStringLiteral("Veltrix Batch");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, appFolder() + QStringLiteral("/config"));
        MainModule& m = vxmain();
        m.bExit = false;
        m.bTrace = false;
        m.iDecimals = 0;
        m.releaseMsgBox();
        m.releaseLog();
        m.releaseSetting();
        m.releaseSeriesProperties();
        batchData() = BatchData{};
    }
    void TearDown() override { vxmain().releaseLog(); }

    QString appFolder() const { return QString::fromStdString(run.path()); }
    QString appPath(const QString& name) const { return appFolder() + QLatin1Char('/') + name; }
    bool exists(const QString& name) const { return QFileInfo::exists(appPath(name)); }
    void write(const QString& name, const QByteArray& content) const {
        QDir().mkpath(QFileInfo(appPath(name)).path());
        QFile file(appPath(name));
        file.open(QIODevice::WriteOnly);
        file.write(content);
    }
    QByteArray read(const QString& name) const {
        QFile file(appPath(name));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    // Every file under the application folder with its content, to show that nothing changed.
    QMap<QString, QByteArray> snapshot() const {
        QMap<QString, QByteArray> files;
        QDir root(appFolder());
        std::function<void(const QString&)> walk = [&](const QString& folder) {
            for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
                if (info.isDir()) {
                    files[root.relativeFilePath(info.filePath()) + QLatin1Char('/')] = {};
                    walk(info.filePath());
                } else {
                    files[root.relativeFilePath(info.filePath())] = read(root.relativeFilePath(info.filePath()));
                }
            }
        };
        walk(appFolder());
        files.remove(QStringLiteral("config/"));
        for (auto it = files.begin(); it != files.end();)
            it = it.key().startsWith(QLatin1String("config/")) ? files.erase(it) : std::next(it);
        return files;
    }
    // The trace log of the day: every log file of the application folder.
    QString traceLog() const {
        QString text;
        for (const QString& name : QDir(appFolder()).entryList({QStringLiteral("20*.txt")}, QDir::Files))
            text += QString::fromUtf8(read(name));
        return text;
    }

    RunFolder run;
};

// A small problem set of one series; its content does not matter to the shell.
// Closes the batch window a test opened, any box it raises answered quietly,
// and lets it go.
inline void closeBatchWindow() {
    if (frmMain* w = mainWindow()) {
        forms::ScriptedReplies quiet;
        w->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline QByteArray problemSet(const char* name) { return QByteArray("SERIES ") + name + "\r\n"; }

// A batch image below its title, which says when it was drawn: what two
// runs of the same series draw alike.
inline QImage belowImageTitle(const QByteArray& jpeg) {
    const QImage image = QImage::fromData(jpeg, "JPEG");
    return image.copy(0, 48, image.width(), image.height() - 48);
}


}  // namespace vxtest
