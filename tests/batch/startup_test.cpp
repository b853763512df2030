/*
 * Starts the program through Main inside a test folder and checks what each kind of start leaves
 * behind. An interactive start returns no status and leaves a main window open, while a start that
 * ends at once returns its exit status. The files a start depends on must be in the folder before
 * Main is called, and a ScriptedReplies object stands in for the user, recording what dialogs were
 * shown. Main works on state shared by the process, such as mainWindow(), batchData() and
 * vxmain(), so tests close the window and call settle() before they end. The work folder, the
 * usage text and the timed wait are tested by direct calls.
 */
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include "batch/main/frmMain.h"
#include "batch/startup/batch_startup.h"
#include "batch/startup/command_line.h"
#include "batch/startup/work_folder.h"
#include "common/foundation/working_folder.h"
#include "batch/startup/wait_seconds.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "tests/batch/batch_test.h"

namespace {

class Startup : public vxtest::BatchTest {
public:
    // The library only has to exist for these starts, so one byte is enough; without it Main ends
    // with status 1, as a test below shows.
    void install() const {
        write("REMINDERFYI.NRD", "Do Not Show Reminder");
        write("libtamberly.so", "x");
    }
    // Looks at every top-level widget and not just mainWindow(), so a stray dialog is noticed too.
    // A window that was created but stays hidden does not count.
    static bool anyWindowShown() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) return true;
        return false;
    }
    // Objects given to deleteLater normally go when control returns to an event loop, and these
    // tests run none. Delivering the pending deletions here makes them happen before the next
    // check or test.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(Startup, AnInteractiveStartPreparesTheApplicationFolder) {
    install();
    for (const char* stale : {"killfree.zmt", "summape.txt", "varchrpt.csv", "GROUPLST.ZMT", "ENGINE.GO", "Process Errors.Err"})
        write(stale, "x");
    // FTable2.html exists before the start and FTable1.html does not, so one start shows both the
    // page that is written and the page that is kept.
    write("FTable2.html", "old page");
    forms::ScriptedReplies replies;
    // No value means that the start did not end the program; the window is then there to be
    // inspected.
    ASSERT_FALSE(Main({"/NS"}).has_value());
    frmMain* w = mainWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isMaximized());
    for (const char* stale : {"killfree.zmt", "summape.txt", "varchrpt.csv", "GROUPLST.ZMT", "ENGINE.GO", "Process Errors.Err"})
        EXPECT_FALSE(exists(stale)) << stale;
    for (const char* made : {"OUTPUT", "ZMTBACKUP", "DEFAULTXSD/BPSchema.xsd", "DEFAULTXSD/batchschema1.0.2.xsd",
                             "DEFAULTXSD/UserPrefschema.xsd", "DEFAULTXSD/UserPreferences.xml"})
        EXPECT_TRUE(exists(made)) << made;
    EXPECT_EQ(batchData().sOutputPath, appFolder() + "/OUTPUT/");
    // Only the start and the end of the page are compared, so the address inside the link may
    // change without touching this test.
    EXPECT_TRUE(read("FTable1.html").startsWith("<a href=https://"));
    EXPECT_TRUE(read("FTable1.html").endsWith(">\r\nLink to Website\r\n</a>\r\n"));
    EXPECT_EQ(read("FTable2.html"), "old page");  // written only when missing
    EXPECT_EQ(vxmain().iDecimals, 2);
    EXPECT_FALSE(w->mnuFileClose->isEnabled());
    EXPECT_FALSE(w->mnuBatch->menuAction()->isEnabled());
    EXPECT_FALSE(w->mnuTest->menuAction()->isVisible());
    EXPECT_TRUE(replies.shown().empty());
    w->close();
    settle();
}

// The notice about a folder the program cannot write shows only when the
// folder is in fact not writable, reminder or not.
TEST_F(Startup, AWritableFolderGetsNoPermissionNotice) {
    // The library is present so that the start gets past that check, and the reminder file is
    // absent, so it cannot be what holds the notice back.
    write("libtamberly.so", "x");
    ASSERT_FALSE(exists("REMINDERFYI.NRD"));
    forms::ScriptedReplies replies;
    ASSERT_FALSE(Main({"/NS"}).has_value());
    // The streamed text is evaluated only when the check fails, that is when something was shown,
    // so front() is not called on an empty list.
    EXPECT_TRUE(replies.shown(forms::DialogKind::Modal).empty()) << replies.shown().front().title.toStdString();
    ASSERT_NE(mainWindow(), nullptr);
    mainWindow()->close();
    settle();
}

// A read-only installation works in a per-user folder: the programs,
// libraries and help pages linked where they are installed, the data files
// copied so a run may change them, and what the folder already holds kept.
TEST_F(Startup, AWorkFolderLinksTheProgramsAndCopiesTheData) {
    write("inst/zododedur", "#!/bin/sh\n");
    // The program is made executable, as an installed one would be; the write above creates it as
    // an ordinary file.
    QFile::setPermissions(appPath("inst/zododedur"), QFile::permissions(appPath("inst/zododedur")) | QFileDevice::ExeOwner);
    write("inst/libtamberly.so", "x");
    write("inst/help/CONTENTS.htm", "<html></html>");
    write("inst/DEFAULTXSD/BPSchema.xsd", "schema");
    write("inst/ENGINE.CND", "rules");
    // A plain copy would carry the read-only permission along. The check for isWritable() below
    // therefore shows that the copy is made writable for the run.
    QFile::setPermissions(appPath("inst/ENGINE.CND"), QFileDevice::ReadOwner);
    // This file is in the work folder before the first call and must not be replaced.
    write("work/DEFAULTXSD/UserPreferences.xml", "the user's");
    QString error;
    ASSERT_TRUE(prepareWorkingFolder(appPath("inst"), appPath("work"), error)) << error.toStdString();
    // The help folder is linked as a whole, not page by page.
    for (const char* linked : {"zododedur", "libtamberly.so", "help"}) {
        const QFileInfo info(appPath("work/") + linked);
        EXPECT_TRUE(info.isSymLink()) << linked;
        EXPECT_EQ(info.symLinkTarget(), appPath("inst/") + linked) << linked;
    }
    for (const char* copied : {"ENGINE.CND", "DEFAULTXSD/BPSchema.xsd"}) {
        const QFileInfo info(appPath("work/") + copied);
        EXPECT_TRUE(info.isFile() && !info.isSymLink()) << copied;
        EXPECT_TRUE(info.isWritable()) << copied;
    }
    EXPECT_EQ(read("work/DEFAULTXSD/UserPreferences.xml"), "the user's");
    // The second call finds a file that differs from the installed one, which shows that it copies
    // only what the folder lacks.
    write("work/ENGINE.CND", "changed");
    ASSERT_TRUE(prepareWorkingFolder(appPath("inst"), appPath("work"), error));
    EXPECT_EQ(read("work/ENGINE.CND"), "changed") << "a second start keeps the user's files";
    EXPECT_EQ(workFolderFor(appPath("inst"), error), appPath("inst")) << "a writable installation is its own work folder";
}

TEST_F(Startup, AMissingEngineLibraryIsNamedAndEndsTheStart) {
    write("REMINDERFYI.NRD", "x");
    forms::ScriptedReplies replies;
    // The missing library brings up one message box, which needs an answer ready before Main runs.
    replies.message(forms::vbOK);
    EXPECT_EQ(Main({"/NS", "/DEV"}), 1);
    const auto shown = replies.shown(forms::DialogKind::Message);
    // Must stop the test on failure, because shown[0] is read next.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "libtamberly.so a required library is Missing\r\nThe program will now exit.");
    EXPECT_EQ(shown[0].title, "Veltrix Main Error");
    settle();
    EXPECT_EQ(mainWindow(), nullptr);
}

// Command-line runs: nobody answers, so nothing is shown, the log says why,
// and the exit status is not zero.
struct CommandLineRun {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* projectText;  // written as proj.xml unless null
    // Taken relative to the application folder; the test puts that folder in front of it.
    const char* argument;     // the file named on the command line
    const char* logHolds;
    int status;
};

// Startup is already a test fixture, so only the parameter interface is added. TestWithParam would
// bring in a second Test base.
class CommandLineRuns : public Startup, public ::testing::WithParamInterface<CommandLineRun> {};

TEST_P(CommandLineRuns, EndWithoutAWindowAndWithAReasonInTheLog) {
    install();
    write("REMINDERFYI.NRD", "x");
    QFile::remove(appPath("REMINDERFYI.NRD"));  // even the permission notice waits for an interactive start
    // Written for every row: one row names this file itself, and the project rows need it to be
    // there so that their outcome depends on the entry alone.
    write("in/a.asc", vxtest::problemSet("a"));
    if (GetParam().projectText) {
        QByteArray text(GetParam().projectText);
        // The test folder is known only while the test runs, so the table holds marks that are
        // filled in here. A text without marks passes unchanged.
        text.replace("@IN@", appPath("in").toUtf8());
        text.replace("@SCHEMA@", appPath("DEFAULTXSD/batchschema1.0.2.xsd").toUtf8());
        write("proj.xml", text);
    }
    forms::ScriptedReplies replies;
    const std::optional<int> status = Main({"/NS", appPath(QString::fromUtf8(GetParam().argument))});
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, GetParam().status);
    EXPECT_TRUE(replies.shown().empty()) << replies.shown().front().text.toStdString();
    EXPECT_FALSE(anyWindowShown());
    // The log is released before it is read back from the folder.
    vxmain().releaseLog();
    EXPECT_TRUE(traceLog().contains(QString::fromUtf8(GetParam().logHolds))) << traceLog().toStdString();
    settle();
    EXPECT_EQ(mainWindow(), nullptr);
}

// The entry must be a string literal, since the pieces are joined by the compiler as adjacent
// literals.
#define VX_SERIES(entry)                                                                              \
    "<series name=\"a\" complete=\"0\" err=\"0\" rundate=\"00/00/00\"><data>" entry "</data><details/>" \
    "<history/><forecasts/><afit/><af/><aff/><ff/><ac/><res/><ar/></series>"
#define VX_PROJECT(entry)                                                                                       \
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<batch inputpath=\"@IN@\" outputpath=\"@IN@\" "                 \
    "xsd:noNamespaceSchemaLocation=\"@SCHEMA@\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema-instance\">" \
    "<set runcomplete=\"0\" objective=\"0\">" VX_SERIES(entry) "</set></batch>\r\n"

// The two VX_PROJECT rows differ only in their entry. "../a.asc" leaves the input folder, so the
// project is refused and nothing runs; "a.asc" is accepted and fails during the run, which gives
// the other exit status.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineRuns,
    ::testing::Values(
        CommandLineRun{"NotXml", "no xml at all", "proj.xml", "The xml document failed, because ", kExitNotRun},
        CommandLineRun{"EntryOutsideTheInputFolder", VX_PROJECT("../a.asc"), "proj.xml", "\"../a.asc\"", kExitNotRun},
        CommandLineRun{"MissingProjectFile", nullptr, "nowhere.xml", "nowhere.xml", kExitNotRun},
        CommandLineRun{"ValidProjectOfAFileTheRunCannotRead", VX_PROJECT("a.asc"), "proj.xml",
                       "FYI: Please see the following for reasons the indicated series could not be processed", kExitSomeFailed},
        CommandLineRun{"NeitherProjectNorWorkbook", "x", "in/a.asc", "Nothing to run", kExitNotRun}),
    [](const auto& info) { return std::string(info.param.name); });

// The library is not installed here, yet the status is kExitFinished: help is answered before the
// check that would end the start with 1.
TEST_F(Startup, HelpPrintsTheUsageAndRunsNothing) {
    forms::ScriptedReplies replies;
    EXPECT_EQ(Main({"--help"}), kExitFinished);
    EXPECT_TRUE(replies.shown().empty());
    EXPECT_EQ(mainWindow(), nullptr);
    const QString usage = usageText();
    for (const char* part : {"Usage: velxb", "Exit status:", "  0  ", "  1  ", "  2  "})
        EXPECT_TRUE(usage.contains(QLatin1String(part))) << part;
}

TEST_F(Startup, AWaitLetsTheWindowsWork) {
    bool handled = false;
    // A timer of 0 fires as soon as events are processed and not before, so the flag tells whether
    // the wait let them through.
    QTimer::singleShot(0, [&handled] { handled = true; });
    WaitSeconds(0);
    EXPECT_FALSE(handled);  // no wait, no events
    WaitSeconds(1);
    EXPECT_TRUE(handled);
}

}  // namespace
