// A run of the example from an installed folder that is only read: the
// working folder holds every file the run writes. VX_INSTALLED_DIR may name
// another installed folder (a read-only mount, say); by default the build's
// application folder stands for it.
#include <QDir>
#include <QFileInfo>
#include <map>

#include "common/foundation/working_folder.h"
#include "platform/forms/application.h"
#include "tests/workbench/graph_checks.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/main/frmtamberly.h"

namespace {

using InstalledRun = vxtest::WorkbenchTest;

// Every entry of `folder`; a file with its size and time of change. (Other
// tests may change the build's folders beneath it meanwhile.)
std::map<QString, std::pair<qint64, QDateTime>> listing(const QString& folder) {
    std::map<QString, std::pair<qint64, QDateTime>> files;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        files[f.fileName()] = f.isDir() ? std::pair<qint64, QDateTime>{} : std::pair{f.size(), f.lastModified()};
    return files;
}

TEST_F(InstalledRun, TheExampleRunsAndWritesNothingIntoTheInstalledFolder) {
    const QByteArray chosen = qgetenv("VX_INSTALLED_DIR");
    const QString installed = chosen.isEmpty() ? QStringLiteral(VX_APP_DIR) : QString::fromLocal8Bit(chosen);
    const auto before = listing(installed);
    const QString working = appPath("user/veltrix");
    QString error;
    ASSERT_TRUE(prepareWorkingFolder(installed, working, error)) << error.toStdString();
    forms::App().Path = working;
    const QString example = working + "/AIRLINE.ASC";
    ASSERT_TRUE(QFile::copy(QString::fromStdString(vxtest::fixture("../../examples/AIRLINE.ASC")), example));

    vxtest::writeFile((working + "/NOPARCON.ZMT").toStdString(), "\n");  // no set-aside notice to answer
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    vxtest::runSet(w, replies, example);
    EXPECT_GT(wbData().iNumForecasts, 0);
    for (const char* written : {"DETAILS.HTM", "EQUATION.TXT", "VELTRIX.TXT", "ENGINE.USR"})
        EXPECT_TRUE(QFileInfo(working + "/" + written).isFile() && !QFileInfo(working + "/" + written).isSymLink())
            << written;
    w.close();
    EXPECT_EQ(listing(installed), before) << "the installed folder is only read";
    const QByteArray report = qgetenv("VX_INSTALLED_REPORT");
    if (!report.isEmpty()) {
        QFile out(QString::fromLocal8Bit(report));
        if (out.open(QIODevice::WriteOnly))
            for (const QFileInfo& f : QDir(working).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
                out.write((f.fileName() + (f.isSymLink() ? " -> " + f.symLinkTarget() : QString()) + "\n").toLocal8Bit());
    }
}

}  // namespace
