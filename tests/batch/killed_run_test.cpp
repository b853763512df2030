// A batch program killed in the middle of a command-line run: the project
// file it leaves is whole, holds the files finished before the kill, each
// with its report, and a rerun of that project finishes every file. Stopped
// by SIGTERM or SIGINT instead, it also removes its run folders and ends
// with the signal's status.
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <csignal>

#include "batch/project/cBatchFile.h"
#include "tests/batch/batch_test.h"
#include "tests/batch/simulated_sets.h"

namespace vxtest {
namespace {

class KilledBatchRun : public BatchTest {
public:
    void SetUp() override {
        BatchTest::SetUp();
        // The program's own folder is the application folder of its run: a copy, not a link.
        QDir().mkpath(appPath(QStringLiteral("prog")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VX_APP_DIR "/velxb"), appPath(QStringLiteral("prog/velxb"))));
        QFile::link(QStringLiteral(VX_APP_DIR "/zododedur"), appPath(QStringLiteral("prog/zododedur")));
        QFile::link(QStringLiteral(VX_APP_DIR "/libtamberly.so"), appPath(QStringLiteral("prog/libtamberly.so")));
        write(QStringLiteral("prog/ENGINE.GO"), quickRules());
        write(QStringLiteral("config/veltrix/velxb.conf"), "[Batch]\nFilesAtOnce=2\n");
        cBatchFile p;
        p.BatchName = QStringLiteral("RUN.xml");
        p.setInDirectory(appPath(QStringLiteral("DATA")));
        p.setOutDirectory(appPath(QStringLiteral("DATA")));
        for (int k = 0; k < kFiles; ++k) {
            const QString name = QStringLiteral("F%1.asc").arg(k, 2, 10, QLatin1Char('0'));
            write(QStringLiteral("DATA/") + name, simulatedSet(12, 60, false, 70 + static_cast<unsigned>(k)));
            p.Add_File(name, 0, 0, QStringLiteral("00/00/00"));
        }
        p.Build(projectPath());
    }
    QString projectPath() const { return appPath(QStringLiteral("DATA/RUN.xml")); }
    void start(QProcess& program) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), appPath(QStringLiteral("config")));
        QDir().mkpath(appPath(QStringLiteral("tmp")));
        env.insert(QStringLiteral("TMPDIR"), appPath(QStringLiteral("tmp")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.start(appPath(QStringLiteral("prog/velxb")), {projectPath()});
        ASSERT_TRUE(program.waitForStarted());
    }
    // The entries the project file on disk holds as finished.
    int finishedOnDisk() const {
        static const QRegularExpression finished(QStringLiteral("<series [^>]*complete=\"1\""));
        return static_cast<int>(QString::fromUtf8(read(QStringLiteral("DATA/RUN.xml"))).count(finished));
    }
    // The entries the project file on disk holds as finished, each checked
    // to have its reports.
    int finishedWithReports(const cBatchFile& left) const {
        int finished = 0;
        for (int k = 0; k < left.Size(); ++k) {
            if (left.Completed(k) != 1) continue;
            ++finished;
            EXPECT_TRUE(exists(QStringLiteral("DATA/OUTPUT/") + seriesStem(left.List(k)) + QStringLiteral(".htm"))) << k;
        }
        return finished;
    }
    // The engine hosts the program started, found by their parent.
    static std::vector<pid_t> hostsOf(qint64 parent) {
        std::vector<pid_t> hosts;
        for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile stat(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
            if (!stat.open(QIODevice::ReadOnly)) continue;
            const QString line = QString::fromLatin1(stat.readAll());
            const QStringList rest = line.mid(line.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
            if (rest.size() > 1 && rest[1].toLongLong() == parent) hosts.push_back(static_cast<pid_t>(pid.toInt()));
        }
        return hosts;
    }
    static constexpr int kFiles = 16;
};

TEST_F(KilledBatchRun, LeavesTheFinishedFilesInTheProjectForARerun) {
    QProcess program;
    start(program);
    int seen = 0;
    while (program.state() == QProcess::Running && (seen = finishedOnDisk()) < 3) QThread::msleep(5);
    ASSERT_EQ(program.state(), QProcess::Running) << "the run ended before three files were saved as finished";
    const std::vector<pid_t> hosts = hostsOf(program.processId());
    ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
    program.waitForFinished();
    for (const pid_t host : hosts) ::kill(host, SIGKILL);

    cBatchFile left;
    ASSERT_TRUE(left.Load(projectPath())) << "the project file is whole";
    const int finished = finishedWithReports(left);
    EXPECT_GE(finished, seen) << "a save once on disk is not taken back";
    EXPECT_LT(finished, kFiles);
    EXPECT_EQ(left.AllComplete, 0);

    QProcess rerun;
    start(rerun);
    ASSERT_TRUE(rerun.waitForFinished(300000));
    cBatchFile after;
    ASSERT_TRUE(after.Load(projectPath()));
    for (int k = 0; k < after.Size(); ++k) EXPECT_EQ(after.Completed(k), 1) << k;
    EXPECT_EQ(after.AllComplete, 1);
}

// Sent once files are known to be in hand (three saved as finished, one at a
// time in the application folder or two at once in run folders): whenever it
// comes after that, the run stops as a cancel stops it.
TEST_F(KilledBatchRun, AStopSignalEndsTheRunWithItsStatusAndLeavesNoRunFolder) {
    const struct {
        int signal;
        const char* settings;
    } cases[] = {{SIGTERM, "[Batch]\nFilesAtOnce=1\n"}, {SIGINT, "[Batch]\nFilesAtOnce=2\n"}, {SIGTERM, "[Batch]\nFilesAtOnce=2\n"}};
    for (const auto& [signal, settings] : cases) {
        SCOPED_TRACE(std::string(settings) + std::to_string(signal));
        write(QStringLiteral("config/veltrix/velxb.conf"), settings);
        QDir(appPath(QStringLiteral("DATA/OUTPUT"))).removeRecursively();
        cBatchFile fresh;
        ASSERT_TRUE(fresh.Load(projectPath()));
        for (int k = 0; k < fresh.Size(); ++k) fresh.setCompleted(k, 0);
        fresh.AllComplete = 0;
        fresh.Build(projectPath());
        QProcess program;
        start(program);
        int seen = 0;
        while (program.state() == QProcess::Running && (seen = finishedOnDisk()) < 3) QThread::msleep(5);
        ASSERT_EQ(program.state(), QProcess::Running) << "the run ended before three files were saved as finished";
        ::kill(static_cast<pid_t>(program.processId()), signal);
        ASSERT_TRUE(program.waitForFinished(120000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "the signal was handled";
        EXPECT_EQ(program.exitCode(), 128 + signal);
        EXPECT_TRUE(QDir(appPath(QStringLiteral("tmp"))).entryList({QStringLiteral("velxb-*")}, QDir::AllEntries | QDir::Hidden).isEmpty())
            << "a run folder is left";

        cBatchFile left;
        ASSERT_TRUE(left.Load(projectPath())) << "the project file is whole";
        const int finished = finishedWithReports(left);
        EXPECT_GE(finished, seen);
        EXPECT_LT(finished, kFiles);
        EXPECT_NE(left.AllComplete, 1);
    }
}

}  // namespace
}  // namespace vxtest
