// The size check before generated series are added: its refusals, and Add
// Generated Series stopping at the first file that fails it.
#include <QLabel>
#include <QSplitter>

#include "batch/main/frmMain.h"
#include "batch/project/cBatchFile.h"
#include "batch/run/asc_checks.h"
#include "batch/startup/batch_startup.h"
#include "platform/forms/scripted_replies.h"
#include "tests/batch/asc_lines.h"
#include "tests/batch/batch_test.h"

namespace vxtest {
namespace {

// The check is handed its lines directly, so the table writes no file here; the path serves the
// texts of the refusals.
const QString kPath = QStringLiteral("/data/SALES.asc");
const QString kSize = QStringLiteral("The total size of /data/SALES.asc does not agree with the anticipated size");

TEST(GeneratedSeriesSizeCheck, RefusesWhatGeneratedSeriesCannotBeAddedTo) {
    Asc twoSeries;
    twoSeries.dp = {2, 12, 2000, 1, 30, 6, 0, 6};
    twoSeries.names = QStringList{"X", "SALES"};
    twoSeries.types = QStringList{"1", "2"};  // the output's future values count too
    Asc retained;
    retained.dp[6] = 3;
    Asc tooMany;
    // The expected refusal names the number of series, not the size, although a single value is
    // given for 151 series.
    tooMany.dp[0] = 151;
    tooMany.values = QStringList{"1"};
    // One empty string at the end is what splitting a text that ends in a line break leaves, so it
    // passes; a second one counts as a wrong size.
    QStringList trailing = Asc{}.lines();
    trailing << QString();
    QStringList twoTrailing = trailing;
    twoTrailing << QString();
    QStringList short_ = Asc{}.lines();
    short_.removeLast();
    // Nine lines end before any series values, so the check has to refuse on the size without
    // relying on later lines being there.
    const QStringList header = Asc{}.lines().mid(0, 9);

    const struct {
        const char* name;
        QStringList lines;
        QString refusal;  // its start; empty: the file passes
    } cases[] = {
        {"one series", Asc{}.lines(), {}},
        {"future values of every typed series", twoSeries.lines(), {}},
        {"one empty last line", trailing, {}},
        {"no file", {}, "/data/SALES.asc is empty and cannot be processed."},
        {"retained values", retained.lines(), "Since /data/SALES.asc contains Retained Data, you cannot add generated series."},
        {"151 series", tooMany.lines(), "The number of series in /data/SALES.asc exceeds the maximum allowed and cannot be processed."},
        {"two empty last lines", twoTrailing, kSize},
        {"a value missing", short_, kSize},
        {"cut in its header", header, kSize},
    };
    for (const auto& c : cases) {
        const QString refusal = batchrun::generatedSeriesSizeRefusal(c.lines, kPath);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(refusal.isEmpty()) << c.name << ": " << refusal.toStdString();
        } else {
            // Compares the start only, since a refusal can go on after it, if only with a line
            // break as in the message box test below.
            EXPECT_TRUE(refusal.startsWith(c.refusal)) << c.name << ": " << refusal.toStdString();
        }
    }
}

// Drives the real main window over a project built on disk, with scripted replies standing in for
// the user's answers to dialogs.
class AddGeneratedSeries : public BatchTest {
public:
    void SetUp() override {
        BatchTest::SetUp();
        write("REMINDERFYI.NRD", "x");
        write("libtamberly.so", "x");
        QDir().mkpath(appPath("out"));
    }
    // The window is closed before the base fixture takes down what was set up ahead of it.
    void TearDown() override {
        closeBatchWindow();
        BatchTest::TearDown();
    }
    // The project of `files` (name on disk and lines), listed as `listed` when given.
    frmMain& openProject(const std::vector<std::pair<QString, QStringList>>& files, QStringList listed = {}) {
        // This script ends with the function, so a test makes its own afterwards and finds there
        // only the messages of its own steps.
        forms::ScriptedReplies replies;
        EXPECT_FALSE(Main({"/NS"}).has_value());
        cBatchFile p;
        p.setInDirectory(appPath("in"));
        p.setOutDirectory(appPath("out"));
        for (const auto& [name, lines] : files) {
            write("in/" + name, (lines.join("\r\n") + "\r\n").toLatin1());
            // Names are added only while the list is shorter than the files. Without `listed` that
            // gives every name in order; a list given must have one entry per file, since with two
            // files a single entry would be topped up with the first file's name.
            if (listed.size() < static_cast<qsizetype>(files.size())) listed << name;
        }
        for (const QString& name : listed) p.Add_File(name, 0, 0, "00/00/00");
        p.Build(appPath("proj.xml"));
        // The reply has to be queued before the trigger, which asks for the file to open.
        replies.file(appPath("proj.xml"));
        mainWindow()->mnuFileOpen->trigger();
        return *mainWindow();
    }
};

// The second of three files has retained values, so one message is expected, naming that file. The
// exit flag is then set, and the status line still shows the text from opening the project.
TEST_F(AddGeneratedSeries, StopsAtTheFirstFileThatFailsTheCheck) {
    Asc retained;
    retained.dp[6] = 3;
    frmMain& w = openProject({{"a.asc", Asc{}.lines()}, {"b.asc", retained.lines()}, {"c.asc", Asc{}.lines()}});
    forms::ScriptedReplies replies;
    w.mnu_Select_Generated_Series->trigger();
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_EQ(replies.shown()[0].title, "FYI");
    EXPECT_EQ(replies.shown()[0].text, "Since " + appPath("in/") + "b.asc contains Retained Data, you cannot add generated series.\r\n");
    EXPECT_TRUE(vxmain().bExit);
    EXPECT_EQ(w.lblStatus->text(), "File " + appPath("in/") + "proj.xml opened.");
}

// The project lists "b.asc" while the disk holds "B.ASC": the file must be found whatever its
// case, and the roster must give the spelling on disk, with no message and the exit flag unset.
TEST_F(AddGeneratedSeries, ListsEveryFileByItsNameOnDisk) {
    frmMain& w = openProject({{"a.asc", Asc{}.lines()}, {"B.ASC", Asc{}.lines()}}, {"a.asc", "b.asc"});
    forms::ScriptedReplies replies;
    EXPECT_EQ(w.generatedSeriesRoster(), (QStringList{"a.asc", "B.ASC"}));
    EXPECT_FALSE(vxmain().bExit);
    EXPECT_TRUE(replies.shown().empty());
}

}  // namespace
}  // namespace vxtest
