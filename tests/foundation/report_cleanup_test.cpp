#include "common/foundation/report_cleanup.h"

#include <QTextBrowser>
#include <QTreeWidget>

#include "common/foundation/Log.h"
#include "common/foundation/report_files.h"
#include "platform/forms/scripted_replies.h"
#include "tests/foundation/foundation_test.h"

namespace {

using Foundation = vxtest::FoundationTest;

// Files this test cannot delete, as a read-only file would be.
FileRemover refusing(const QStringList& undeletable) {
    return [undeletable](const QString& path) {
        if (undeletable.contains(QFileInfo(path).fileName(), Qt::CaseInsensitive))
            return sys::RemoveResult::AccessDenied;
        return sys::removeFile(path);
    };
}

TEST_F(Foundation, CleanupOfFilesThatAreNotThereDoesNothing) {
    forms::ScriptedReplies replies;
    vxmain().bExit = true;
    CleanupReports(reportFiles());
    EXPECT_FALSE(vxmain().bExit);
    EXPECT_TRUE(replies.shown().empty());
}

TEST_F(Foundation, CleanupDeletesReportsWhateverTheirCase) {
    vxtest::writeFile(run.file("DETAILS.HTM"), "x");
    vxtest::writeFile(run.file("equation.txt"), "x");
    vxtest::writeFile(run.file("ACF.JPG"), "x");
    vxtest::writeFile(run.file("KEEP.TXT"), "x");
    CleanupReports(reportFiles());
    CleanupReports(graphFiles());
    EXPECT_EQ(QDir(appFolder()).entryList(QDir::Files), QStringList{QStringLiteral("KEEP.TXT")});
}

TEST_F(Foundation, AnUndeletableReportIsReportedOnceAndTheRestStillGoes) {
    forms::ScriptedReplies replies;
    for (const QString& name : reportFiles()) vxtest::writeFile(run.file(name.toStdString()), "x");
    vxmain().objLog().CreateFile(appFolder(), QStringLiteral("velx"));
    vxmain().bTrace = true;
    CleanupReports(reportFiles(), refusing({QStringLiteral("stat.htm"), QStringLiteral("rhside.txt")}));
    vxmain().objLog().CloseFile();
    EXPECT_TRUE(vxmain().bExit);
    QStringList left = QDir(appFolder()).entryList({QStringLiteral("*.htm"), QStringLiteral("*.txt")}, QDir::Files);
    left.removeIf([](const QString& n) { return n.startsWith(QLatin1Char('2')); });  // the trace file of the day
    EXPECT_EQ(left, (QStringList{QStringLiteral("rhside.txt"), QStringLiteral("stat.htm")}));
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_EQ(replies.shown()[0].title, QStringLiteral("vxmain-CleanupReports"));
    EXPECT_EQ(
        replies.shown()[0].text,
        QStringLiteral("Error 75: Path/File access error\r\nstat.htmcould not be deleted. It may be Read-Only. Please "
                       "check attibutes. This file must be deleted before you can select the Process\\Run option."));
    const QStringList logs = QDir(appFolder()).entryList({QStringLiteral("2*.txt")});
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(vxtest::readLines((appFolder() + QLatin1Char('/') + logs[0]).toStdString()),
              (std::vector<std::string>{"vxmain,CleanupReports,75  Path/File access error",
                                        "vxmain,CleanupReports,75  Path/File access error"}));
}

TEST_F(Foundation, ReportTreeListsPresentReportsInListOrder) {
    vxtest::writeFile(run.file("EQUATION.TXT"), "equation");
    vxtest::writeFile(run.file("DETAILS.HTM"), "<html><body><pre>details</pre></body></html>");
    QTreeWidget tree;
    QTextBrowser browser;
    LoadReportTree(reportFiles(), tree, browser);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    const QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Reports"));
    EXPECT_EQ(root->data(0, Qt::UserRole).toString(), QStringLiteral("R"));
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("DETAILS.HTM"));
    EXPECT_EQ(root->child(0)->data(0, Qt::UserRole).toString(), QStringLiteral("DETAILS.HTM"));
    EXPECT_EQ(root->child(1)->text(0), QStringLiteral("EQUATION.TXT"));
    EXPECT_EQ(tree.currentItem(), root->child(0));
    EXPECT_EQ(browser.source().toString(), QStringLiteral("file://") + appFolder() + QStringLiteral("/DETAILS.HTM"));
    EXPECT_EQ(QDir::currentPath(), appFolder());
}

TEST_F(Foundation, ReportTreeWithoutReportsShowsTheNoReportsPage) {
    vxtest::writeFile(run.file("noreports.htm"), "<html><body>none</body></html>");
    QTreeWidget tree;
    QTextBrowser browser;
    LoadReportTree(reportFiles(), tree, browser);
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(browser.source().toString(), QStringLiteral("file://") + appFolder() + QStringLiteral("/noreports.htm"));
    // The page ships with the program.
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(VX_APP_DIR "/noreports.htm")));
}

TEST_F(Foundation, EngineMessageShowsTheCodeAndTheLightForecastersText) {
    const QString elsewhere = appFolder() + QStringLiteral("/elsewhere");
    QDir().mkdir(elsewhere);
    QDir::setCurrent(elsewhere);
    const struct {
        int16_t code;
        const char* shown;
    } cases[] = {{21, "Run stopped"}, {1055, "Error Number: 1055\r\n\r\nRun stopped"}};
    for (const auto& c : cases) {
        forms::ScriptedReplies replies;
        vxtest::writeFile(run.file("DETAILS.HTM"), "x");
        vxtest::writeFile(run.file("ACT.JPG"), "x");
        ShowEngineMessage(c.code, QStringLiteral("Run stopped"));
        ASSERT_EQ(replies.shown().size(), 1u);
        EXPECT_EQ(replies.shown()[0].text, QLatin1String(c.shown));
        EXPECT_EQ(replies.shown()[0].title, QStringLiteral("Engine Message"));
        EXPECT_FALSE(exists("DETAILS.HTM"));
        EXPECT_FALSE(exists("ACT.JPG"));
        EXPECT_EQ(QDir::currentPath(), elsewhere);
    }
}

}  // namespace
