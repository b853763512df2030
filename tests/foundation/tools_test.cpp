#include "common/foundation/tools.h"

#include <QFile>

#include "platform/forms/scripted_replies.h"
#include "tests/foundation/foundation_test.h"

namespace {

using Foundation = vxtest::FoundationTest;

// A process list of the test's making; terminate only records.
class FakeProcesses : public sys::ProcessTable {
public:
    std::vector<sys::ProcessEntry> entries;
    std::vector<qint64> ended;
    std::vector<sys::ProcessEntry> snapshot() override { return entries; }
    bool terminate(qint64 pid) override {
        ended.push_back(pid);
        return true;
    }
};

TEST_F(Foundation, OnlyThisFoldersServersOfThisUserAreEnded) {
    vxtest::writeFile(run.file("zododedur"), "");
    vxtest::writeFile(run.file("vazevav"), "");
    QDir().mkdir(appPath("other"));
    vxtest::writeFile(run.file("other/zododedur"), "");
    // A folder whose host is a link to this folder's: same executable, another folder.
    QDir().mkdir(appPath("linked"));
    QFile::link(appPath("zododedur"), appPath("linked/zododedur"));
    const QString host = QFileInfo(appPath("zododedur")).canonicalFilePath();
    const QString vazevav = QFileInfo(appPath("vazevav")).canonicalFilePath();
    const uid_t me = sys::currentUser();
    FakeProcesses processes;
    processes.entries = {
        {101, host, me, appPath("zododedur")},                                 // ended
        {102, host, me, appFolder() + QStringLiteral("/./ZODODEDUR")},         // a second one, ended too
        {103, host, me + 1, appPath("zododedur")},                             // another user's
        {104, QFileInfo(appPath("other/zododedur")).canonicalFilePath(), me, appPath("other/zododedur")},  // another folder's
        {105, vazevav, me, appPath("vazevav")},                                // the other server
        {106, appFolder() + QStringLiteral("/oldzododedur"), me, appPath("oldzododedur")},  // a name that merely ends the same
        {107, QString(), me, appPath("zododedur")},                            // executable not readable
        {108, QStringLiteral("/usr/bin/zododedur.exe"), me, QStringLiteral("/usr/bin/zododedur.exe")},
        {109, host, me, appPath("linked/zododedur")},                          // started from the linking folder
        {110, host, me, QStringLiteral("zododedur")},                          // started by a relative name
        {111, host, me, QString()},                                            // arguments not readable
    };
    tools::KillProcess(QStringLiteral("ZODODEDUR.EXE"), processes);
    EXPECT_EQ(processes.ended, (std::vector<qint64>{101, 102}));
    tools::KillProcess(QStringLiteral("vazevav.exe"), processes);
    EXPECT_EQ(processes.ended, (std::vector<qint64>{101, 102, 105}));
    // Seen from the linking folder, only the host started there is its own.
    processes.ended.clear();
    forms::App().Path = appPath("linked");
    tools::KillProcess(QStringLiteral("zododedur.exe"), processes);
    EXPECT_EQ(processes.ended, (std::vector<qint64>{109}));
}

TEST_F(Foundation, NoServerHostInTheFolderEndsNothing) {
    FakeProcesses processes;
    processes.entries = {{201, appPath("zododedur"), sys::currentUser(), appPath("zododedur")}};
    tools::KillProcess(QStringLiteral("zododedur.exe"), processes);
    EXPECT_TRUE(processes.ended.empty());
    EXPECT_EQ(tools::GetPlatformID(), 2);
}

TEST_F(Foundation, ChosenFolderGetsOneFinalSeparator) {
    forms::ScriptedReplies replies;
    replies.folder(QStringLiteral("/data/series"));
    replies.folder(QStringLiteral("/"));
    replies.cancelFolder();
    EXPECT_EQ(tools::BrowseForFolder(QStringLiteral("Select a Folder"), appFolder()), QStringLiteral("/data/series/"));
    EXPECT_EQ(tools::BrowseForFolder(QStringLiteral("Select a Folder"), appFolder()), QStringLiteral("/"));
    EXPECT_EQ(tools::BrowseForFolder(QStringLiteral("Select a Folder"), appFolder()), appFolder());
    EXPECT_EQ(replies.shown()[0].title, QStringLiteral("Select a Folder"));
    EXPECT_EQ(replies.shown()[0].preset, appFolder());
}

}  // namespace
