// Whole batch runs through the engine server, without a window: the result
// files of every good file, the run report, the error pages and the
// navigation tree; a cancel in the middle of a project; a server host that
// dies during one file.
#include <QDate>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <csignal>
#include <fstream>
#include <random>
#include <string_view>

#include <QTreeWidget>
#include <functional>

#include "batch/main/frmMain.h"
#include "batch/project/cBatchFile.h"
#include "batch/run/make_graphs.h"
#include "batch/run/report_xml.h"
#include "batch/run/run_driver.h"
#include "batch/run/run_tree.h"
#include "batch/startup/batch_startup.h"
#include "batch/startup/command_line.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/scripted_replies.h"
#include "tests/batch/batch_test.h"
#include "tests/batch/engine_host.h"
#include "tests/batch/simulated_sets.h"
#include "tests/support/fifo.h"
#include "tests/support/small_disk.h"

namespace vxtest {
namespace {

class BatchProjectRun : public BatchTest {
public:
    void SetUp() override {
        BatchTest::SetUp();
        QFile::link(QStringLiteral(VX_APP_DIR "/zododedur"), appPath(QStringLiteral("zododedur")));
        write(QStringLiteral("ENGINE.GO"), quickRules());
        QDir().mkpath(appPath(QStringLiteral("DATA")));
        BatchData& d = batchData();
        d.bCommandLine = true;
        d.sOutputPath = appPath(QStringLiteral("OUTPUT/"));
        QDir().mkpath(d.sOutputPath);
    }
    // A project of `files` (name and content) in DATA, saved as DATA/RUN.xml.
    cBatchFile project(const std::vector<std::pair<QString, QByteArray>>& files) {
        cBatchFile p;
        p.BatchName = QStringLiteral("RUN.xml");
        p.setInDirectory(appPath(QStringLiteral("DATA")));
        p.setOutDirectory(appPath(QStringLiteral("DATA")));
        for (const auto& [name, content] : files) {
            write(QStringLiteral("DATA/") + name, content);
            p.Add_File(name, 0, 0, QString());
        }
        p.Build(projectPath());
        return p;
    }
    QString projectPath() const { return appPath(QStringLiteral("DATA/RUN.xml")); }
    batchrun::RunSummary run(cBatchFile& p, int stopWaitSeconds = 30, int filesAtOnce = 1) {
        batchrun::RunOptions options;
        options.stopWaitSeconds = stopWaitSeconds;
        options.filesAtOnce = filesAtOnce;
        return batchrun::runProject(p, projectPath(), options, nullptr);
    }
    cBatchFile saved() const {
        cBatchFile p;
        EXPECT_TRUE(p.Load(projectPath()));
        return p;
    }
    QString text(const QString& name) const { return QString::fromLatin1(read(name)); }
};

const char* const kSeriesFiles[] = {".htm", "EQUATION.TXT", "RHSIDE.TXT", ".PRO", "act.jpg", "fore.jpg", "actfit.jpg",
                                    "actfore.jpg", "actfitfore.jpg", "res.jpg"};

// A project's length is no 16-bit number: 65,536 entries are not none, and
// 65,537 not one; every length past the limit is refused as a whole.
TEST_F(BatchProjectRun, AProjectPastTheFileLimitIsRefusedHoweverLong) {
    batchData().bCommandLine = false;
    for (int entries : {2501, 65536, 65537, 100000}) {
        SCOPED_TRACE(entries);
        cBatchFile p;
        p.BatchName = QStringLiteral("RUN.xml");
        p.setInDirectory(appPath(QStringLiteral("DATA")));
        p.setOutDirectory(appPath(QStringLiteral("DATA")));
        for (int i = 0; i < entries; ++i) p.Add_File(QStringLiteral("S%1.ASC").arg(i), 0, 0, QString());
        ASSERT_EQ(p.Size(), entries);
        forms::ScriptedReplies replies;
        const batchrun::RunSummary summary = run(p);
        EXPECT_TRUE(summary.refusedAsWhole);
        EXPECT_EQ(summary.finished, 0);
        EXPECT_NE(p.AllComplete, 1);
        const auto messages = replies.shown(forms::DialogKind::Message);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.contains(QStringLiteral(" contains %1 asc files. The allowable limit of asc files in a xml is 2500.").arg(entries)))
            << messages[0].text.toStdString();
    }
}

// An entry that is a named pipe is refused at once, with its reason; the
// run does not wait on it.
TEST_F(BatchProjectRun, ANamedPipeEntryIsRefusedWithoutWaiting) {
    cBatchFile p = project({});
    p.Add_File(QStringLiteral("PIPE.ASC"), 0, 0, QString());
    batchrun::RunSummary summary;
    EXPECT_TRUE(vxtest::returnsWithoutAWriter(appPath(QStringLiteral("DATA/PIPE.ASC")).toStdString(), [&] { summary = run(p); }));
    EXPECT_EQ(summary.finished, 0);
    EXPECT_EQ(text(QStringLiteral("Process Errors.Err")),
              QStringLiteral("PIPE.ASC\r\nThe asc file cannot be read: it is not a regular file.\r\n"));
    EXPECT_EQ(p.Completed(0), -1);
}

// Entries whose reports would take the names an earlier entry's reports or
// the project's own files take: the later one is refused with its reason and
// counted, the earlier one keeps its reports. Four characters without an
// extension are a stem of their own, not an empty one.
TEST_F(BatchProjectRun, EntriesWhoseReportNamesMeetRefuseTheLaterOne) {
    struct Case {
        const char* first;
        const char* second;
        bool refused;
        const char* firstStem;
    };
    const Case cases[] = {{"AIR.asc", "AIR.ASC", true, "AIR"},
                          {"M1.asc", "CONRUN.asc", true, "M1"},
                          {"ABCD", "ABCD.asc", true, "ABCD"},
                          {"ABCD", "WXYZ", false, "ABCD"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + c.second);
        QDir(appPath(QStringLiteral("DATA"))).removeRecursively();
        QFile::remove(appPath(QStringLiteral("Process Errors.Err")));
        project({{QLatin1String(c.first), simulatedSet(12, 48, true, 1)}, {QLatin1String(c.second), simulatedSet(12, 60, true, 2)}});
        batchData() = BatchData{};
        const std::optional<int> status = Main({projectPath()});
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, c.refused ? kExitSomeFailed : kExitFinished) << traceLog().toStdString();
        const QString out = QStringLiteral("DATA/OUTPUT/");
        EXPECT_FALSE(exists(out + QStringLiteral(".htm")) || exists(out + QStringLiteral(".PRO")));
        const QString first = out + QLatin1String(c.firstStem);
        for (const char* suffix : kSeriesFiles) EXPECT_TRUE(exists(first + QLatin1String(suffix))) << suffix;
        // The first entry's table, alone in the combined table when the second was refused.
        QByteArray table = read(first + QStringLiteral(".PRO"));
        table.replace("\r\n", "\n").replace("\n", "\r\n");
        if (!table.endsWith("\r\n")) table += "\r\n";
        const QByteArray combined = read(out + QStringLiteral("CONRUN.PRO"));
        EXPECT_EQ(c.refused ? combined : combined.left(table.size()), table);
        const cBatchFile p = saved();
        EXPECT_EQ(p.Completed(0), 1);
        EXPECT_EQ(p.Completed(1), c.refused ? -1 : 1);
        EXPECT_EQ(p.AllComplete, c.refused ? -1 : 1);
        if (c.refused) {
            EXPECT_TRUE(text(QStringLiteral("Process Errors.Err"))
                            .startsWith(QLatin1String(c.second) + QStringLiteral("\r\nThe reports of this file would take the name ")))
                << text(QStringLiteral("Process Errors.Err")).toStdString();
        }
    }
}

// An output folder on a full disk: every file's reports fail to be placed,
// so none is marked finished, each is listed with its reason, and the
// project is not complete.
TEST_F(BatchProjectRun, AFullOutputDiskFinishesNoFile) {
    cBatchFile p = project({{QStringLiteral("M1.asc"), simulatedSet(12, 48, true, 1)},
                            {QStringLiteral("M2.asc"), simulatedSet(12, 60, true, 2)}});
    const QString started = QDir::currentPath();
    vxtest::SmallDisk disk(64 * 1024);
    QDir::setCurrent(started);
    if (!disk.available()) GTEST_SKIP() << "no private mount";
    disk.fill();
    batchData().sOutputPath = QString::fromStdString(disk.path()) + QLatin1Char('/');
    const batchrun::RunSummary summary = run(p);
    EXPECT_EQ(summary.finished, 0);
    const cBatchFile after = saved();
    for (int i = 0; i < after.Size(); ++i) EXPECT_EQ(after.Completed(i), -1) << i;
    EXPECT_EQ(after.AllComplete, -1);
    const QString errors = text(QStringLiteral("Process Errors.Err"));
    for (const char* entry : {"M1.asc\r\n", "M2.asc\r\n"}) EXPECT_TRUE(errors.contains(QLatin1String(entry))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("could not"))) << errors.toStdString();
}

// A project named on the command line writes where Run Project writes: the
// OUTPUT folder of the project's output path, not the program's folder.
// A project named as a forecaster types it, from its own folder: the run
// works in the application folder, but the name counts from where it started.
TEST_F(BatchProjectRun, ProjectNamedFromItsOwnFolderRuns) {
    project({{QStringLiteral("M1.asc"), simulatedSet(12, 48, true, 1)}});
    batchData().sOutputPath.clear();
    const QString started = QDir::currentPath();
    const QFileInfo named(projectPath());
    QDir::setCurrent(named.absolutePath());
    const std::optional<int> status = Main({named.fileName()});
    QDir::setCurrent(started);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, kExitFinished) << traceLog().toStdString();
    EXPECT_TRUE(exists(QStringLiteral("DATA/OUTPUT/M1.PRO")));
}

TEST_F(BatchProjectRun, ProjectFromTheCommandLineRunsItsGoodFilesAndCountsTheFailedOne) {
    QByteArray malformed = simulatedSet(12, 48, true, 9);
    malformed.chop(12);  // the last values are missing
    project({{QStringLiteral("M1.asc"), simulatedSet(12, 48, true, 1)},
             {QStringLiteral("M2.asc"), simulatedSet(12, 60, true, 2)},
             {QStringLiteral("BAD.asc"), malformed},
             {QStringLiteral("M3.asc"), simulatedSet(12, 36, true, 3)},
             {QStringLiteral("M4.asc"), simulatedSet(12, 48, true, 4)}});
    batchData().sOutputPath.clear();

    const std::optional<int> status = Main({projectPath()});
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, kExitSomeFailed) << traceLog().toStdString();

    for (const char* series : {"M1", "M2", "M3", "M4"})
        for (const char* suffix : kSeriesFiles) {
            EXPECT_TRUE(exists(QStringLiteral("DATA/OUTPUT/") + QLatin1String(series) + QLatin1String(suffix))) << series << suffix;
            EXPECT_FALSE(exists(QStringLiteral("OUTPUT/") + QLatin1String(series) + QLatin1String(suffix))) << series << suffix;
        }
    EXPECT_FALSE(exists(QStringLiteral("DATA/OUTPUT/BAD.htm")));
    EXPECT_TRUE(text(QStringLiteral("DATA/OUTPUT/BADerr.html")).contains(QStringLiteral("The total size of your .asc file does not agree")));
    EXPECT_TRUE(batchrun::reportXmlUsable(appPath(QStringLiteral("DATA/OUTPUT/"))));
    EXPECT_EQ(read(QStringLiteral("DATA/OUTPUT/report.xml")), batchrun::reportXmlContent());
    EXPECT_TRUE(text(QStringLiteral("DATA/OUTPUT/RUNtreemenu.js")).contains(QStringLiteral("gFld(\"M4\", \"display.html\")")));

    // The combined table is the four series' tables one after the other.
    QByteArray tables;
    for (const char* series : {"M1", "M2", "M3", "M4"}) {
        QByteArray one = read(QStringLiteral("DATA/OUTPUT/") + QLatin1String(series) + QStringLiteral(".PRO"));
        one.replace("\r\n", "\n").replace("\n", "\r\n");
        if (!one.endsWith("\r\n")) one += "\r\n";
        tables += one;
    }
    EXPECT_EQ(read(QStringLiteral("DATA/OUTPUT/CONRUN.PRO")), tables);

    const cBatchFile p = saved();
    const int16_t completed[] = {1, 1, -1, 1, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(p.Completed(i), completed[i]) << i;
    EXPECT_EQ(p.Error(2), 5001);
    EXPECT_EQ(p.AllComplete, -1);
    EXPECT_TRUE(text(QStringLiteral("Process Errors.Err")).startsWith(QStringLiteral("BAD.asc\r\nThe total size")));
    EXPECT_FALSE(exists(QStringLiteral("STARTMOD.RWF")) || exists(QStringLiteral("ENGINE.RWF")));
}

// Every address a written page or script of the folder names that is not
// on the web: as written (percent and script escapes decoded), with the
// page that names it.
std::vector<std::pair<QString, QString>> localTargets(const QString& folder) {
    static const QRegularExpression attribute(QStringLiteral("(?:href|src)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression scriptNode(QStringLiteral("g(?:Fld|Lnk)\\((?:\"[^\"]*\",\\s*)?\"[^\"]*\",\\s*\"([^\"]*)\"\\)"));
    static const QRegularExpression escape(QStringLiteral("\\\\u([0-9a-fA-F]{4})"));
    std::vector<std::pair<QString, QString>> targets;
    for (const QString& name : QDir(folder).entryList({"*.html", "*.htm", "*.HTM", "*.js"}, QDir::Files)) {
        QFile file(folder + name);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString content = QString::fromLatin1(file.readAll());
        QStringList found;
        if (name.endsWith(QLatin1String(".js")))
            for (const auto& m : scriptNode.globalMatch(content)) found << m.captured(1);
        else
            for (const auto& m : attribute.globalMatch(content)) found << (m.captured(1) + m.captured(2) + m.captured(3));
        for (QString target : found) {
            QString decoded;
            int at = 0;
            for (const auto& m : escape.globalMatch(target)) {
                decoded += target.mid(at, m.capturedStart() - at) + QChar(m.captured(1).toUShort(nullptr, 16));
                at = m.capturedEnd();
            }
            target = QUrl::fromPercentEncoding((decoded + target.mid(at)).toLatin1());
            target = target.section(QLatin1Char('#'), 0, 0);
            if (target.isEmpty() || target.contains(QLatin1String("://")) || target.startsWith(QLatin1String("mailto:")) ||
                target.startsWith(QLatin1String("javascript:")))
                continue;
            targets.emplace_back(name, target);
        }
    }
    return targets;
}

// A project of five files, one refused for its seasonality and one that
// fails its checks: every page of the output folder opens what it names,
// and the refused file has its page and its code like every other failure.
TEST_F(BatchProjectRun, OutputPagesOfARunWithFailuresHaveNoDeadLinks) {
    QByteArray malformed = simulatedSet(12, 48, false, 9);
    malformed.chop(12);
    project({{QStringLiteral("M1.asc"), simulatedSet(12, 48, false, 1)},
             {QStringLiteral("Q1.asc"), simulatedSet(4, 40, false, 5)},
             {QStringLiteral("M2.asc"), simulatedSet(12, 60, false, 2)},
             {QStringLiteral("BAD.asc"), malformed},
             {QStringLiteral("M3.asc"), simulatedSet(12, 36, false, 3)}});
    batchData().sOutputPath.clear();
    const std::optional<int> status = Main({projectPath()});
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, kExitSomeFailed);

    const cBatchFile p = saved();
    EXPECT_EQ(p.Completed(1), -1);
    EXPECT_EQ(p.Error(1), batchrun::kSeasonalityMisfitCode);
    EXPECT_EQ(p.RunDate(1), QDate::currentDate().toString(QStringLiteral("MM/dd/yy")));
    EXPECT_TRUE(text(QStringLiteral("DATA/OUTPUT/Q1err.html")).contains(QStringLiteral("You cannot process datasets with different seasonalities")));
    EXPECT_EQ(p.Error(3), 5001);

    const QString folder = appPath(QStringLiteral("DATA/OUTPUT/"));
    const auto targets = localTargets(folder);
    QStringList missing;
    for (const auto& [page, target] : targets)
        if (!QFileInfo::exists(folder + target)) missing << page + QStringLiteral(" -> ") + target;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(targets.size(), 30u) << "the tree links every series' reports and graphs";
    for (const char* page : {"RUN.html", "RUNmenu.html", "RUNtreemenu.js", "display.html", "treeclass.js"})
        EXPECT_TRUE(QFileInfo::exists(folder + QLatin1String(page))) << page;
    const QString menu = text(QStringLiteral("DATA/OUTPUT/RUNmenu.html")) + text(QStringLiteral("DATA/OUTPUT/RUNtreemenu.js"));
    for (const char* copied : {"treeview", "Treeview", "user agreement", "browserdetect"})
        EXPECT_FALSE(menu.contains(QLatin1String(copied))) << copied;
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("gifs"))) << "no empty icon folder";
}

// Each frequency through the engine as a project of its own.
struct Frequency {
    const char* name;
    int seasonality;
    int observations;
    unsigned seed;
};

class BatchFrequency : public BatchProjectRun, public ::testing::WithParamInterface<Frequency> {};

TEST_P(BatchFrequency, UnivariateSetFinishesWithItsResultFiles) {
    const Frequency f = GetParam();
    const QString entry = QLatin1String(f.name) + QStringLiteral(".asc");
    cBatchFile p = project({{entry, simulatedSet(f.seasonality, f.observations, false, f.seed)}});
    const batchrun::RunSummary s = run(p);
    EXPECT_EQ(s.finished, 1) << text(QStringLiteral("Process Errors.Err")).toStdString();
    for (const char* suffix : kSeriesFiles)
        EXPECT_TRUE(exists(QStringLiteral("OUTPUT/") + QLatin1String(f.name) + QLatin1String(suffix))) << suffix;
    EXPECT_EQ(batchrun::finalStatus(s), QStringLiteral("Finished processing."));
    // The set's known level at the first forecast period (50 + 0.2 n and the
    // wave at n) lies within the first forecast's limits. The quarterly draw
    // of seed 7 holds a chance break that the constancy test trims: every
    // model form forecasts it about 2 under the truth.
    const QStringList table = text(QStringLiteral("OUTPUT/") + QLatin1String(f.name) + QStringLiteral(".PRO")).split(QStringLiteral("\n"));
    ASSERT_GT(table.size(), 2);
    const QRegularExpression real(QStringLiteral("-?\\d+\\.\\d+"));
    std::vector<double> row;
    for (auto it = real.globalMatch(table[1]); it.hasNext();) row.push_back(it.next().captured(0).toDouble());
    ASSERT_GE(row.size(), 3u) << table[1].toStdString();
    const int n = f.observations;
    const double truth = 50 + 0.2 * n + (f.seasonality > 1 ? 5 * std::sin(2 * M_PI * n / f.seasonality) : 0.0);
    EXPECT_LE(row[1], truth) << table[1].toStdString();
    EXPECT_GE(row[2], truth) << table[1].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sets, BatchFrequency,
                         ::testing::Values(Frequency{"QUARTER", 4, 40, 11}, Frequency{"ANNUAL", 1, 30, 7},
                                           Frequency{"DAILY", 7, 70, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchProjectRun, CancelStopsWithinOneSeriesAndLeavesTheProjectForARerun) {
    std::vector<std::pair<QString, QByteArray>> files;
    for (int k = 1; k <= 20; ++k) files.emplace_back(QStringLiteral("F%1.asc").arg(k, 2, 10, QLatin1Char('0')), simulatedSet(12, 36, false, 100 + k));
    cBatchFile p = project(files);
    // Cancel as the progress window's button does, once the second file has its reports.
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (exists(QStringLiteral("OUTPUT/F02.htm"))) {
            batchData().bCancel = true;
            watch.stop();
        }
    });
    watch.start();
    const batchrun::RunSummary s = run(p);
    EXPECT_TRUE(s.cancelled);
    const cBatchFile after = saved();
    int done = 0, started = 0, untouched = 0;
    for (int i = 0; i < 20; ++i) {
        done += after.Completed(i) == 1;
        started += after.Completed(i) == -1;
        untouched += after.Completed(i) == 0;
        if (after.Completed(i) == 0) {
            EXPECT_EQ(after.Completed(std::min(i + 1, 19)), 0) << "nothing runs after the cancelled file";
        }
    }
    EXPECT_GE(done, 2);
    EXPECT_LE(done, 3) << "the run stops within the series under way when the cancel came";
    EXPECT_EQ(started, 1);
    EXPECT_EQ(done + started + untouched, 20);
    EXPECT_EQ(after.AllComplete, -1);
    EXPECT_TRUE(batchrun::reportXmlUsable(appPath(QStringLiteral("OUTPUT/"))));
    EXPECT_TRUE(batchrun::finalStatus(s).startsWith(QStringLiteral("Processing was incomplete.")));

    // A rerun starts from the saved project: the cancelled file is taken again from its start.
    cBatchFile again = saved();
    EXPECT_EQ(again.Size(), 20);
}

// The ids of our child processes running the engine host.
std::vector<pid_t> hostChildren() {
    std::vector<pid_t> hosts;
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString dir = it.next();
        QFile stat(dir + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QString line = QString::fromLatin1(stat.readAll());
        const qsizetype close = line.lastIndexOf(QLatin1Char(')'));
        const QString name = line.mid(line.indexOf(QLatin1Char('(')) + 1, close - line.indexOf(QLatin1Char('(')) - 1);
        const QStringList rest = line.mid(close + 2).split(QLatin1Char(' '));
        if (name == QLatin1String("zododedur") && rest.size() > 1 && rest[1].toInt() == getpid())
            hosts.push_back(static_cast<pid_t>(QFileInfo(dir).fileName().toInt()));
    }
    return hosts;
}

// Whether the process is stopped (by a signal it sent itself or was sent).
bool stopped(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && close + 2 < line.size() && line[close + 2] == 'T';
}

// One of them; 0 when there is none.
pid_t hostChild() {
    const std::vector<pid_t> hosts = hostChildren();
    return hosts.empty() ? 0 : hosts.front();
}

// The output folder is emptied before anything is written there, one file
// at a time or with the first files' engines already running; when it
// cannot be, the run does not go on: no server is left running, the output
// folder and the project file stay as they were.
TEST_F(BatchProjectRun, TheOutputFolderIsEmptiedBeforeTheRunWritesThere) {
    const std::vector<std::pair<QString, QByteArray>> files = {{QStringLiteral("E1.asc"), simulatedSet(12, 48, false, 41)},
                                                               {QStringLiteral("E2.asc"), simulatedSet(12, 40, false, 42)},
                                                               {QStringLiteral("E3.asc"), simulatedSet(12, 36, false, 43)}};
    const QString out = appPath(QStringLiteral("OUTPUT"));
    for (const bool emptied : {true, false}) {
        for (const int atOnce : {1, 4}) {
            SCOPED_TRACE(QStringLiteral("emptied %1, %2 at once").arg(emptied).arg(atOnce).toStdString());
            QDir(out).removeRecursively();
            QDir().mkpath(out);
            write(QStringLiteral("OUTPUT/old.htm"), "stale");
            cBatchFile p = project(files);
            const QByteArray saved = read(QStringLiteral("DATA/RUN.xml"));
            batchrun::RunOptions options;
            options.filesAtOnce = atOnce;
            QStringList found;
            int asked = 0;
            options.emptyOutputFolder = [&] {
                ++asked;
                found = QDir(out).entryList(QDir::Files);
                if (emptied) QFile::remove(out + QStringLiteral("/old.htm"));
                return emptied;
            };
            const batchrun::RunSummary s = batchrun::runProject(p, projectPath(), options, nullptr);
            EXPECT_EQ(asked, 1);
            EXPECT_EQ(found, QStringList{QStringLiteral("old.htm")}) << "nothing is written before the folder is emptied";
            EXPECT_EQ(hostChild(), 0) << "a server of the run is still running";
            EXPECT_EQ(s.notRun, !emptied);
            EXPECT_EQ(s.finished, emptied ? 3 : 0);
            if (emptied) continue;
            EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{QStringLiteral("old.htm")});
            EXPECT_EQ(read(QStringLiteral("DATA/RUN.xml")), saved);
        }
    }
}

TEST_F(BatchProjectRun, KilledServerFailsItsFileAndTheRestRuns) {
    cBatchFile p = project({{QStringLiteral("K1.asc"), simulatedSet(12, 48, true, 11)},
                            {QStringLiteral("K2.asc"), simulatedSet(12, 48, true, 12)},
                            {QStringLiteral("K3.asc"), simulatedSet(12, 48, true, 13)}});
    bool killed = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (killed || !exists(QStringLiteral("OUTPUT/K1.htm"))) return;
        if (const pid_t host = hostChild()) {
            ::kill(host, SIGKILL);
            killed = true;
        }
    });
    watch.start();
    const batchrun::RunSummary s = run(p);
    ASSERT_TRUE(killed);
    EXPECT_EQ(s.finished, 2);
    const cBatchFile after = saved();
    EXPECT_EQ(after.Completed(1), -1);
    EXPECT_EQ(after.Error(1), 462);
    EXPECT_EQ(after.Completed(2), 1);
    EXPECT_TRUE(text(QStringLiteral("OUTPUT/K2err.html")).contains(QStringLiteral("The engine server stopped before it returned the results")));
    EXPECT_TRUE(text(QStringLiteral("Process Errors.Err")).contains(QStringLiteral("server process has gone")));
    EXPECT_TRUE(exists(QStringLiteral("OUTPUT/K3.htm")));
}

// What a project run leaves that the user reads: the output folder, the
// project, the error list and the engine's summaries in the application
// folder, with the clock stamps (times of day, run seconds) blanked.
QMap<QString, QByteArray> runResults(const BatchTest& t) {
    static const QRegularExpression clock(QStringLiteral("\\d\\d?:\\d\\d(:\\d\\d)?( ?[AP]M)?"));
    QMap<QString, QByteArray> files;
    const QMap<QString, QByteArray> all = t.snapshot();
    for (auto it = all.begin(); it != all.end(); ++it) {
        const QString& name = it.key();
        static const QStringList kSummaries{"Process Errors.Err", "EARLYSIG.CSV", "EARLYSIG.TXT", "FORE-MON.CSV", "PULSERPT.CSV",
                                            "LEVELRPT.CSV", "TRENDRPT.CSV", "SEASPULS.CSV", "PARCHRPT.CSV", "VARCHRPT.CSV",
                                            "MAPECOMP.CSV", "SUMMAPE.CSV", "MAPE.DAT", "EXCEED.CSV", "LASTPULS.RPT"};
        const bool summary = kSummaries.contains(name, Qt::CaseInsensitive);
        if (!name.startsWith(QLatin1String("OUTPUT/")) && !name.startsWith(QLatin1String("DATA/")) && !summary) continue;
        QString text = QString::fromLatin1(it.value());
        text.replace(clock, QStringLiteral("<clock>"));
        // The run statistics begin with the series' seconds and their running total.
        if (name == QLatin1String("EARLYSIG.TXT")) {
            QStringList lines = text.split(QLatin1Char('\n'));
            for (qsizetype k = 1; k < lines.size(); ++k) lines[k].replace(14, 12, QString(12, QLatin1Char('#')));
            text = lines.join(QLatin1Char('\n'));
        }
        files[name] = text.toLatin1();
    }
    return files;
}

// The files of a project that runs four files at once are those of a run one
// file at a time: the result files, report.xml, the tree, the project, the
// error list and the summaries gathered over the series, in list order.
TEST_F(BatchProjectRun, FilesRunAtOnceLeaveWhatOneAtATimeLeaves) {
    write(QStringLiteral("SEED.ZMT"), "4711\r\n");
    QByteArray malformed = simulatedSet(12, 48, true, 9);
    malformed.chop(12);
    const std::vector<std::pair<QString, QByteArray>> files = {
        {QStringLiteral("P1.asc"), simulatedSet(12, 48, true, 21)},  {QStringLiteral("P2.asc"), simulatedSet(12, 60, false, 22)},
        {QStringLiteral("BAD.asc"), malformed},                      {QStringLiteral("P3.asc"), simulatedSet(12, 36, true, 23)},
        {QStringLiteral("P4.asc"), simulatedSet(12, 72, true, 24)},  {QStringLiteral("P5.asc"), simulatedSet(12, 48, false, 25)},
        {QStringLiteral("P6.asc"), simulatedSet(12, 40, true, 26)}};
    const QStringList kept{QStringLiteral("zododedur"), QStringLiteral("ENGINE.GO"), QStringLiteral("SEED.ZMT")};
    const auto runWith = [&](int atOnce) {
        for (const QFileInfo& f : QDir(appFolder()).entryInfoList(QDir::Files | QDir::Hidden))
            if (!kept.contains(f.fileName())) QFile::remove(f.absoluteFilePath());
        QDir(appPath(QStringLiteral("OUTPUT"))).removeRecursively();
        QDir(appPath(QStringLiteral("DATA"))).removeRecursively();
        QDir().mkpath(appPath(QStringLiteral("OUTPUT")));
        QDir().mkpath(appPath(QStringLiteral("DATA")));
        cBatchFile p = project(files);
        const batchrun::RunSummary s = run(p, 30, atOnce);
        EXPECT_EQ(s.finished, 4);  // P2 and P5 are univariate in a causal project, BAD is short
        EXPECT_FALSE(s.cancelled);
        return runResults(*this);
    };
    const QMap<QString, QByteArray> oneAtATime = runWith(1);
    const QMap<QString, QByteArray> atOnce = runWith(4);
    ASSERT_TRUE(oneAtATime.contains(QStringLiteral("OUTPUT/report.xml")));
    ASSERT_TRUE(oneAtATime.contains(QStringLiteral("OUTPUT/P6.htm")));
    EXPECT_EQ(QStringList(atOnce.keys()).join(QLatin1Char(' ')).toStdString(), QStringList(oneAtATime.keys()).join(QLatin1Char(' ')).toStdString());
    for (auto it = oneAtATime.begin(); it != oneAtATime.end(); ++it) {
        if (it.key().endsWith(QLatin1String(".jpg")))
            EXPECT_EQ(belowImageTitle(atOnce.value(it.key())), belowImageTitle(it.value())) << it.key().toStdString();
        else
            EXPECT_EQ(atOnce.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
    }
}

// The first file's engine held stopped while the later ones end: their
// images are drawn meanwhile but nothing of theirs is written before the
// first file's turn. Let go on, the run leaves what one file at a time
// leaves, the combined table in list order and every file's images; ended
// instead, the first file fails and the later ones still get their images.
TEST_F(BatchProjectRun, FilesEndingBeforeAnEarlierOneAreSettledInListOrder) {
    write(QStringLiteral("SEED.ZMT"), "4711\r\n");
    const std::vector<std::pair<QString, QByteArray>> files = {
        {QStringLiteral("L1.asc"), simulatedSet(12, 240, true, 31)}, {QStringLiteral("L2.asc"), simulatedSet(12, 36, true, 32)},
        {QStringLiteral("L3.asc"), simulatedSet(12, 48, true, 33)}, {QStringLiteral("L4.asc"), simulatedSet(12, 40, true, 34)}};
    const QStringList kept{QStringLiteral("zododedur"), QStringLiteral("ENGINE.GO"), QStringLiteral("SEED.ZMT")};
    const auto runWith = [&](int atOnce, int finished, const std::function<void()>& meanwhile) {
        for (const QFileInfo& f : QDir(appFolder()).entryInfoList(QDir::Files | QDir::Hidden))
            if (!kept.contains(f.fileName())) QFile::remove(f.absoluteFilePath());
        for (const char* folder : {"OUTPUT", "DATA"}) {
            QDir(appPath(QLatin1String(folder))).removeRecursively();
            QDir().mkpath(appPath(QLatin1String(folder)));
        }
        cBatchFile p = project(files);
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, meanwhile);
        watch.start();
        EXPECT_EQ(run(p, 30, atOnce).finished, finished);
        return runResults(*this);
    };
    const QMap<QString, QByteArray> oneAtATime = runWith(1, 4, [] {});
    ASSERT_TRUE(oneAtATime.contains(QStringLiteral("OUTPUT/CONRUN.PRO")));
    ASSERT_TRUE(oneAtATime.contains(QStringLiteral("OUTPUT/L4act.jpg")));
    vxtest::hostsStartStopped(appPath(QStringLiteral("zododedur")));
    for (const int release : {SIGCONT, SIGKILL}) {
        SCOPED_TRACE(release);
        pid_t held = 0;
        bool released = false, laterWritten = false;
        const QMap<QString, QByteArray> atOnce = runWith(4, release == SIGCONT ? 4 : 3, [&] {
            if (released) return;
            const std::vector<pid_t> hosts = hostChildren();
            // Each host waits stopped before its engine starts: the first
            // file's, in its run folder "0", stays so, the others go on.
            for (pid_t host : hosts) {
                if (host == held || !stopped(host)) continue;
                if (!held && QFileInfo(QStringLiteral("/proc/%1/cwd").arg(host)).symLinkTarget().endsWith(QLatin1String("/0")))
                    held = host;
                else
                    ::kill(host, SIGCONT);
            }
            if (!held || hosts != std::vector<pid_t>{held}) return;
            for (const QString& name : QDir(appPath(QStringLiteral("OUTPUT"))).entryList(QDir::Files))
                laterWritten = laterWritten || !name.startsWith(QLatin1String("L1"));
            ::kill(held, release);
            released = true;
        });
        ASSERT_NE(held, 0) << "the first file's host was not held";
        ASSERT_TRUE(released);
        EXPECT_FALSE(laterWritten) << "a later file wrote into the output folder before the first file's turn";
        if (release == SIGKILL) {
            EXPECT_TRUE(atOnce.contains(QStringLiteral("OUTPUT/L1err.html")));
            for (const modMakeGraphs::GraphKind& kind : modMakeGraphs::graphKinds())
                for (const char* stem : {"L1", "L2", "L3", "L4"}) {
                    const QString image = QStringLiteral("OUTPUT/") + QLatin1String(stem) + QLatin1String(kind.suffix);
                    EXPECT_EQ(atOnce.contains(image), stem != std::string_view("L1") && oneAtATime.contains(image)) << image.toStdString();
                }
            continue;
        }
        EXPECT_EQ(QStringList(atOnce.keys()).join(QLatin1Char(' ')).toStdString(),
                  QStringList(oneAtATime.keys()).join(QLatin1Char(' ')).toStdString());
        for (auto it = oneAtATime.begin(); it != oneAtATime.end(); ++it) {
            if (it.key().endsWith(QLatin1String(".jpg")))
                EXPECT_EQ(belowImageTitle(atOnce.value(it.key())), belowImageTitle(it.value())) << it.key().toStdString();
            else
                EXPECT_EQ(atOnce.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
        }
    }
}

// A file whose graph image cannot be written (its name links into a folder
// that is not there) has not finished, whether its images are drawn on the
// window thread or beside the engines of other files.
TEST_F(BatchProjectRun, AFileWhoseImageCannotBeWrittenHasNotFinished) {
    for (int atOnce : {1, 4}) {
        SCOPED_TRACE(atOnce);
        QDir(appPath(QStringLiteral("OUTPUT"))).removeRecursively();
        QDir().mkpath(appPath(QStringLiteral("OUTPUT")));
        ASSERT_TRUE(QFile::link(appPath(QStringLiteral("nowhere/M1fore.jpg")), appPath(QStringLiteral("OUTPUT/M1fore.jpg"))));
        QFile::remove(appPath(QStringLiteral("Process Errors.Err")));
        cBatchFile p = project({{QStringLiteral("M1.asc"), simulatedSet(12, 48, true, 1)},
                                {QStringLiteral("M2.asc"), simulatedSet(12, 48, true, 2)}});
        const batchrun::RunSummary s = run(p, 30, atOnce);
        EXPECT_EQ(s.finished, 1);
        EXPECT_EQ(p.Completed(0), -1);
        EXPECT_EQ(p.Completed(1), 1);
        EXPECT_TRUE(exists(QStringLiteral("OUTPUT/M1act.jpg")));
        EXPECT_TRUE(text(QStringLiteral("Process Errors.Err"))
                        .startsWith(QStringLiteral("M1.asc\r\nThe graph images could not all be written")))
            << text(QStringLiteral("Process Errors.Err")).toStdString();
    }
}

// The tree of the window is the same when files run at once: a file's
// graph nodes, which come once its images are drawn, go under its own node,
// also when the same entry is listed twice.
TEST_F(BatchProjectRun, FilesRunAtOnceGiveTheWindowTheTreeOfOneAtATime) {
    write(QStringLiteral("SEED.ZMT"), "4711\r\n");
    const std::vector<std::pair<QString, QByteArray>> files = {
        {QStringLiteral("T1.asc"), simulatedSet(12, 48, false, 31)}, {QStringLiteral("T2.asc"), simulatedSet(12, 60, false, 32)},
        {QStringLiteral("T1.asc"), simulatedSet(12, 48, false, 31)}, {QStringLiteral("T3.asc"), simulatedSet(12, 36, false, 33)},
        {QStringLiteral("T4.asc"), simulatedSet(12, 40, false, 34)}};
    const auto treeWith = [&](int atOnce) {
        QDir(appPath(QStringLiteral("OUTPUT"))).removeRecursively();
        QDir().mkpath(appPath(QStringLiteral("OUTPUT")));
        frmMain window(BatchCommandLine{});
        cBatchFile p = project(files);
        batchrun::RunOptions options;
        options.filesAtOnce = atOnce;
        forms::ScriptedReplies quiet;
        EXPECT_EQ(batchrun::runProject(p, projectPath(), options, &window).finished, 5);
        QStringList lines;
        const std::function<void(QTreeWidgetItem*, int)> add = [&](QTreeWidgetItem* item, int depth) {
            lines << QString(depth, QLatin1Char(' ')) + item->text(0) + QLatin1Char('|') + item->data(0, batchrun::kKeyRole).toString() +
                         QLatin1Char('|') + item->data(0, Qt::UserRole).toString();
            for (int k = 0; k < item->childCount(); ++k) add(item->child(k), depth + 1);
        };
        for (int k = 0; k < window.trvMenu->topLevelItemCount(); ++k) add(window.trvMenu->topLevelItem(k), 0);
        return lines.join(QLatin1Char('\n')).toStdString();
    };
    const std::string oneAtATime = treeWith(1);
    EXPECT_NE(oneAtATime.find("GphsT1.asc"), oneAtATime.rfind("GphsT1.asc")) << "both T1 nodes have their graphs\n" << oneAtATime;
    EXPECT_EQ(treeWith(4), oneAtATime);
}

// A cancel while files run at once leaves what a cancel one file at a time
// leaves: the files before the one under way done, that one started, the
// later ones untouched, no report tree, and no engine server left running.
TEST_F(BatchProjectRun, CancelWhileFilesRunAtOnceStopsEveryServer) {
    std::vector<std::pair<QString, QByteArray>> files;
    for (int k = 1; k <= 16; ++k) files.emplace_back(QStringLiteral("C%1.asc").arg(k, 2, 10, QLatin1Char('0')), simulatedSet(12, 36, false, 200 + k));
    cBatchFile p = project(files);
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (exists(QStringLiteral("OUTPUT/C02.htm"))) {
            batchData().bCancel = true;
            watch.stop();
        }
    });
    watch.start();
    const batchrun::RunSummary s = run(p, 30, 4);
    EXPECT_TRUE(s.cancelled);
    EXPECT_EQ(hostChild(), 0) << "a server of the run is still running";
    const cBatchFile after = saved();
    int done = 0, started = 0;
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        if (after.Completed(i) == 1) {
            EXPECT_EQ(i, done) << "files are done in list order";
            ++done;
        } else if (after.Completed(i) == -1) {
            EXPECT_EQ(i, done) << "the file under way follows the done ones";
            ++started;
        } else {
            EXPECT_EQ(after.Completed(i), 0);
            EXPECT_FALSE(exists(QStringLiteral("OUTPUT/") + files[static_cast<std::size_t>(i)].first.left(3) + QStringLiteral(".htm")));
        }
        // A file that did not finish has no images.
        if (after.Completed(i) != 1) {
            EXPECT_FALSE(exists(QStringLiteral("OUTPUT/") + files[static_cast<std::size_t>(i)].first.left(3) + QStringLiteral("act.jpg")));
        }
    }
    EXPECT_GE(done, 2);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(after.AllComplete, -1);
    EXPECT_FALSE(exists(QStringLiteral("OUTPUT/RUNtreemenu.js"))) << "a cancelled run writes no report tree";
    EXPECT_TRUE(batchrun::finalStatus(s).startsWith(QStringLiteral("Processing was incomplete.")));
}

// Rules whose summaries merge each series with the earlier ones, and a
// final model to keep for the first file that runs, make the project run one
// file at a time in the application folder, where the engine's run log stays.
TEST_F(BatchProjectRun, RulesThatMergeEverySeriesRunOneFileAtATime) {
    const std::vector<std::pair<QString, QByteArray>> files = {{QStringLiteral("R1.asc"), simulatedSet(12, 48, true, 31)},
                                                               {QStringLiteral("R2.asc"), simulatedSet(12, 48, true, 32)}};
    for (const char* rule : {"NUMBINT.ZMT", "MININT.ZMT", "POOL.ZMT", ""}) {
        SCOPED_TRACE(rule);
        const QString name = QLatin1String(rule);
        if (name.isEmpty()) wbData().bSaveModel = true;
        else write(name, "5\r\n100.0\r\n");
        QFile::remove(appPath(QStringLiteral("VELTRIX.TXT")));
        cBatchFile p = project(files);
        forms::ScriptedReplies replies;
        run(p, 30, 4);
        EXPECT_TRUE(exists(QStringLiteral("VELTRIX.TXT")));
        if (!name.isEmpty()) QFile::remove(appPath(name));
        wbData().bSaveModel = false;
    }
}

}  // namespace
}  // namespace vxtest
