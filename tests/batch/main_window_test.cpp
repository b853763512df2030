/*
 * Drives the batch program's main window through its menus and checks what it leaves in its fields
 * and on disk. The fixture lays out a small application folder, starts the program through its own
 * entry point and closes the window again. Replies to dialogs are queued in a ScriptedReplies
 * object before the action that opens them, and the texts shown are read back from it afterwards.
 * The tests follow a project from creation through editing, backups, a failing run and closing,
 * and end with the help pages and guides.
 */
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "batch/dialogs/frmASCLoc.h"
#include "batch/dialogs/frmChooseOut.h"
#include "batch/dialogs/frmEdit.h"
#include "batch/dialogs/frmSelect.h"
#include "batch/main/frmMain.h"
#include "batch/prefs/frmPrefsGraphs.h"
#include "batch/startup/batch_startup.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "platform/sys/shell.h"
#include "tests/batch/batch_test.h"
#include "tests/support/finish_wizard.h"
#include "common/help/BrowserView.h"

namespace {

// Fixture for a started batch program. SetUp only lays out files, so a test can add its own before
// start() shows the window.
class MainWindow : public vxtest::BatchTest {
public:
    void SetUp() override {
        BatchTest::SetUp();
        write("REMINDERFYI.NRD", "x");
        write("libtamberly.so", "x");
        // The content is made from the path given here, so a later comparison must pass the same
        // string, as with "in/c.asc" in the close test.
        for (const char* name : {"in/a.asc", "in/B.ASC", "in/c.asc"}) write(name, vxtest::problemSet(name));
        // Has no asc ending: the folder page must list 3 files out of the 4 in this folder.
        write("in/notes.txt", "x");
        QDir().mkpath(appPath("out"));
    }
    void TearDown() override {
        // The window goes before the base class takes down its part of the set-up.
        vxtest::closeBatchWindow();
        BatchTest::TearDown();
    }
    // Starts the program and returns its window. The local replies object lives only during the
    // start, so a test makes its own after this call. A message shown while starting fails the
    // test.
    frmMain& start() {
        forms::ScriptedReplies replies;
        EXPECT_FALSE(Main({"/NS"}).has_value());
        // Nothing was queued, so a dialog during the start would be unexpected.
        EXPECT_TRUE(replies.shown().empty());
        return *mainWindow();
    }
    // A project of the given files in "in", written without the window.
    QString project(const QStringList& files) const {
        // Only names are recorded and no file is looked up, which lets a test list "gone.asc"
        // without having it on disk.
        cBatchFile p;
        p.setInDirectory(appPath("in"));
        p.setOutDirectory(appPath("out"));
        for (const QString& f : files) p.Add_File(f, 0, 0, "00/00/00");
        p.Build(appPath("proj.xml"));
        return appPath("proj.xml");
    }
    // The texts of the dialogs shown so far, oldest first, so last() is the most recent one.
    static QStringList texts(const forms::ScriptedReplies& r) {
        QStringList t;
        for (const forms::Shown& s : r.shown()) t << s.text;
        return t;
    }
};

TEST_F(MainWindow, NewOpenEditCloseAndRecentProjectsWorkThroughTheMenus) {
    frmMain& w = start();
    forms::ScriptedReplies replies;

    // New Project: the folder page, the file page, the output page.
    w.mnuFileNew->trigger();
    frmASCLoc& folderPage = w.ascLoc();
    ASSERT_TRUE(folderPage.isVisible());
    // Return in the folder field lists the folder and moves on; no folder browser opens.
    folderPage.dirInput->setFocus();
    folderPage.dirInput->setText(appPath("in"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the checks below can look at the result
    // without an event loop.
    QApplication::sendEvent(folderPage.dirInput, &press);
    EXPECT_TRUE(replies.shown(forms::DialogKind::Folder).empty());
    ASSERT_EQ(folderPage.filASC->count(), 3);
    frmSelect& filePage = w.select();
    ASSERT_TRUE(filePage.isVisible());
    EXPECT_FALSE(folderPage.isVisible());
    EXPECT_EQ(filePage.windowTitle(), "New Project");
    // The order ignores case: a plain byte order would put "B.ASC" before "a.asc".
    EXPECT_EQ(filePage.picker->rosterNames(), (QStringList{"a.asc", "B.ASC", "c.asc"}));
    EXPECT_EQ(filePage.txtAvailable->text(), "3");
    filePage.cmdNext->click();  // nothing chosen yet
    EXPECT_TRUE(texts(replies).last().startsWith("FYI!  No files listed in the \"Chosen\" column!"));
    filePage.chkAddAll->setChecked(true);
    filePage.cmdAdd->click();
    EXPECT_EQ(filePage.txtSelected->text(), "3");
    // With all three files chosen there is nothing left to add, so both controls are off.
    EXPECT_FALSE(filePage.cmdAdd->isEnabled());
    EXPECT_FALSE(filePage.chkAddAll->isEnabled());
    filePage.cmdNext->click();
    frmChooseOut& outPage = w.chooseOut();
    ASSERT_TRUE(outPage.isVisible());
    // The output folder starts as the input folder until another one is picked.
    EXPECT_EQ(outPage.dirOutput->text(), appPath("in") + "/");
    replies.folder(appPath("out"));
    outPage.cmdBrowse->click();
    // Two replies for one click: the file dialog takes the path, and the message confirming the
    // new file takes the OK.
    replies.file(appPath("Proj.xml"));
    replies.message(forms::vbOK);
    outPage.cmdSave->click();
    EXPECT_EQ(texts(replies).last(), "File successfully created.");
    ASSERT_TRUE(exists("Proj.xml"));
    EXPECT_FALSE(outPage.isVisible());
    // The new project is open at once.
    ASSERT_TRUE(w.ctrlBatch);
    // ctrlBatch is the open project and is tested with ASSERT first, since it is null while none
    // is open.
    EXPECT_EQ(w.ctrlBatch->Size(), 3);
    EXPECT_EQ(w.lblStatus->text(), "File " + appPath("in") + "/Proj.xml opened.");
    EXPECT_TRUE(w.mnuFileClose->isEnabled());
    EXPECT_TRUE(w.mnuBatchRun->isEnabled());
    // The recent entry keeps the path as written.
    EXPECT_EQ(w.Recent[0]->text(), appPath("Proj.xml"));
    EXPECT_TRUE(w.Recent[0]->isVisible());
    EXPECT_FALSE(w.Recent[1]->isVisible());

    // Open it from the recent list (New leaves Close as it was).
    w.Recent[0]->trigger();
    ASSERT_TRUE(w.ctrlBatch);
    EXPECT_EQ(w.ctrlBatch->Size(), 3);
    EXPECT_EQ(w.ctrlBatch->List(1), "B.ASC");  // the sorted order of the Selected list
    EXPECT_EQ(w.lblStatus->text(), "File " + appPath("in") + "/Proj.xml opened.");
    EXPECT_TRUE(w.mnuFileClose->isEnabled());
    EXPECT_FALSE(w.mnuBatchPrevReports->isVisible());  // no report page yet
    // Opening copies the listed files to ASCBACKUP beside them and creates OUTPUT in the output
    // folder.
    for (const char* copy : {"in/ASCBACKUP/a.asc", "in/ASCBACKUP/B.ASC", "in/ASCBACKUP/c.asc", "out/OUTPUT"})
        EXPECT_TRUE(exists(copy)) << copy;
    EXPECT_EQ(batchData().sOutputPath, appPath("out") + "/OUTPUT/");
    EXPECT_EQ(batchData().sInputPath, appPath("in") + "/");

    // Edit Series: drop B.ASC; Close then asks to save the edited project.
    replies.modal([](QDialog& d) {
        // The cast is unchecked: it holds because Edit Series is the next modal dialog to open
        // after this handler is queued.
        auto& edit = static_cast<frmEdit&>(d);
        QFocusEvent focus(QEvent::FocusIn);  // the person clicks into the Selected list
        QCoreApplication::sendEvent(edit.lstChosen, &focus);
        edit.lstChosen->findItems("B.ASC", Qt::MatchExactly).front()->setSelected(true);
        // Acts on the item selected above, taking the project from 3 files to 2.
        edit.cmdRemove->click();
        edit.cmdFinish->click();
    });
    w.mnuBatchEdit->trigger();
    EXPECT_TRUE(w.blnEdited);
    EXPECT_EQ(w.ctrlBatch->Size(), 2);
    // Yes to the save question; the reopening further down, with 2 files, shows that the edit
    // reached the disk.
    replies.message(forms::vbYes);
    w.mnuFileClose->trigger();
    EXPECT_EQ(texts(replies).last(), "Would you like to save \"Proj.xml\"?");
    EXPECT_FALSE(w.ctrlBatch);
    EXPECT_FALSE(w.mnuFileClose->isEnabled());
    EXPECT_FALSE(w.lblStatus->isVisible());
    // Closing empties the backup folder, while B.ASC, dropped from the project, stays in the input
    // folder.
    EXPECT_TRUE(QDir(appPath("in/ASCBACKUP")).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(exists("in/B.ASC"));

    // Open through the file dialog: the saved edit holds two files.
    replies.file(appPath("Proj.xml"));
    w.mnuFileOpen->trigger();
    ASSERT_TRUE(w.ctrlBatch);
    EXPECT_EQ(w.ctrlBatch->Size(), 2);
    // A reply still waiting would mean that an expected dialog never opened.
    EXPECT_EQ(replies.pending(), 0);
    vxtest::grab(w, "batch-main-window");
    frmPrefsGraphs prefs(&w);
    prefs.show();
    vxtest::grab(prefs, "batch-preferences");
    prefs.close();

    // A cancelled dialog keeps the open project.
    replies.cancelFile();
    w.mnuFileOpen->trigger();
    EXPECT_TRUE(w.ctrlBatch);

    w.mnuFileExit->trigger();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(MainWindow, AProjectWhoseProblemSetIsMissingIsRefusedAndChangesNothing) {
    frmMain& w = start();
    const QString path = project({"gone.asc"});
    // Taken after the project file is written, so the comparison at the end covers only what
    // opening does.
    const auto before = snapshot();
    forms::ScriptedReplies replies;
    replies.file(path);
    w.mnuFileOpen->trigger();
    // One message and no more: the refusal must not be followed by a second question.
    ASSERT_EQ(replies.shown(forms::DialogKind::Message).size(), 1u);
    EXPECT_EQ(replies.shown(forms::DialogKind::Message)[0].text,
              "Warning! None of following file(s) were found: gone.asc\r\n\r\nYou may exit the program and place these "
              "files in " + appPath("in") + "/; or you may select to open another file.");
    EXPECT_FALSE(w.mnuFileClose->isEnabled());
    EXPECT_FALSE(w.mnuBatch->menuAction()->isEnabled());
    EXPECT_EQ(snapshot(), before);
}

// One file of two is missing, so the project opens for editing but cannot be run. With all of them
// missing it is refused instead, as in the test above.
TEST_F(MainWindow, SomeMissingFilesLeaveOnlyTheBatchMenuToRepairThem) {
    frmMain& w = start();
    forms::ScriptedReplies replies;
    replies.file(project({"a.asc", "gone.asc"}));
    w.mnuFileOpen->trigger();
    EXPECT_TRUE(texts(replies).last().startsWith("Warning!  The following file(s) weren't found: gone.asc."));
    EXPECT_TRUE(w.mnuBatch->menuAction()->isEnabled());
    EXPECT_TRUE(w.mnuBatchEdit->isEnabled());
    EXPECT_FALSE(w.mnuBatchRun->isEnabled());
    EXPECT_FALSE(w.mnu_Agg->isEnabled());
    EXPECT_TRUE(w.mnuFileClose->isEnabled());
}

// Backups an earlier session left behind may be the only originals: they are
// offered back, never wiped.
class StaleBackups : public MainWindow, public ::testing::WithParamInterface<int> {};

TEST_P(StaleBackups, AreOfferedBackBeforeTheProjectOpens) {
    frmMain& w = start();
    // The two texts differ so that the checks can tell which copy ended up where.
    write("in/ASCBACKUP/a.asc", "original");
    write("in/a.asc", "adjusted");
    forms::ScriptedReplies replies;
    replies.file(project({"a.asc", "c.asc"}));
    // The answer under test, Yes or No, goes to the question about the old backups.
    replies.message(GetParam());
    w.mnuFileOpen->trigger();
    ASSERT_TRUE(w.ctrlBatch);
    EXPECT_TRUE(texts(replies).last().contains("still holds backup copies from an earlier session: a.asc"));
    if (GetParam() == forms::vbYes) {
        EXPECT_EQ(read("in/a.asc"), "original");
        // Yes copies the backup over the input file and keeps the backup as well.
        EXPECT_EQ(read("in/ASCBACKUP/a.asc"), "original");
    } else {
        EXPECT_EQ(read("in/a.asc"), "adjusted");
        // No leaves both as they were: the backup must not be overwritten with "adjusted".
        EXPECT_EQ(read("in/ASCBACKUP/a.asc"), "original");
    }
    // c.asc had no old backup, so it gets a new one whichever answer is given.
    EXPECT_TRUE(exists("in/ASCBACKUP/c.asc"));
}

INSTANTIATE_TEST_SUITE_P(Answers, StaleBackups, ::testing::Values(forms::vbYes, forms::vbNo));

// The backup is used only for a file that is gone. One that is present keeps its present content,
// even if it differs from the backup.
TEST_F(MainWindow, CloseKeepsAChangedFileAndPutsBackAVanishedOne) {
    frmMain& w = start();
    forms::ScriptedReplies replies;
    replies.file(project({"a.asc", "c.asc"}));
    w.mnuFileOpen->trigger();
    write("in/a.asc", "changed by the user");
    QFile::remove(appPath("in/c.asc"));
    w.mnuFileClose->trigger();
    EXPECT_EQ(read("in/a.asc"), "changed by the user");
    EXPECT_EQ(read("in/c.asc"), vxtest::problemSet("in/c.asc"));
    EXPECT_TRUE(QDir(appPath("in/ASCBACKUP")).entryList(QDir::Files).isEmpty());
}

TEST_F(MainWindow, ExitRestoresTheTriggerFilesOfTheStart) {
    // Must come before start(), which copies the ZMT files it finds to ZMTBACKUP.
    write("KEEP.ZMT", "start-up set");
    frmMain& w = start();
    EXPECT_EQ(read("ZMTBACKUP/KEEP.ZMT"), "start-up set");
    write("NEW.ZMT", "made during the session");
    QFile::remove(appPath("KEEP.ZMT"));
    w.mnuFileExit->trigger();
    EXPECT_EQ(read("KEEP.ZMT"), "start-up set");
    // A ZMT file that was not there at the start is removed on exit, and the backup of the
    // restored one goes too.
    EXPECT_FALSE(exists("NEW.ZMT"));
    EXPECT_FALSE(exists("ZMTBACKUP/KEEP.ZMT"));
}

TEST_F(MainWindow, RunProjectRunsTheOpenProjectAndTellsWhichFilesFailed) {
    frmMain& w = start();
    forms::ScriptedReplies replies;
    write("in/a.asc", vxtest::problemSet("a"));  // not a problem set the run can read
    replies.file(project({"a.asc"}));
    w.mnuFileOpen->trigger();
    // The rules the wizard opens, as installed: the defaults and the present
    // rules (rules restored from the defaults start no run).
    QFile::copy(QStringLiteral(VX_APP_DIR "/ENGINE.CND"), appPath("ENGINE.CND"));
    QFile::copy(QStringLiteral(VX_APP_DIR "/ENGINE.CND"), appPath("ENGINE.USR"));
    // Queued before the trigger, because the wizard is modal and the run starts from within that
    // call.
    replies.modal(vxtest::finishWizard);
    w.mnuBatchRun->trigger();
    EXPECT_TRUE(texts(replies).last().startsWith("Please see the following for reasons the indicated series could not be processed\r\n\r\na.asc\r\n\r\nThe asc file is empty."))
        << texts(replies).last().toStdString();
    EXPECT_EQ(w.lblStatus->text(), "Processing was incomplete. 1 of 1 files did not finish.");
    EXPECT_TRUE(exists("out/OUTPUT/aerr.html"));
    EXPECT_TRUE(exists("out/OUTPUT/report.xml"));
    EXPECT_TRUE(w.mnuBatch->menuAction()->isEnabled()) << "the run gives the menus back";
}

TEST_F(MainWindow, ClearingTheOutputFolderEmptiesTheOneRunsWriteTo) {
    frmMain& w = start();
    // The input folder has an OUTPUT of its own here, to show that clearing goes by the project's
    // output folder.
    write("in/OUTPUT/user.txt", "not ours");
    forms::ScriptedReplies replies;
    replies.file(project({"a.asc"}));
    w.mnuFileOpen->trigger();
    // Written after the project is open, so that only the clearing below can account for its
    // removal.
    write("out/OUTPUT/old.htm", "stale");
    write("out/OUTPUT/sub/keep.htm", "kept");
    w.ClearOutputFolder();
    EXPECT_FALSE(exists("out/OUTPUT/old.htm"));
    // Clearing takes the files directly in the folder and does not go down into subfolders.
    EXPECT_TRUE(exists("out/OUTPUT/sub/keep.htm"));
    EXPECT_TRUE(exists("in/OUTPUT/user.txt"));
}

// Help shows the program's own pages in its help window, as the workbench
// does, and never asks a desktop browser; a guide that is not installed is
// named in a message, and one that is goes to the system's document opener.
TEST_F(MainWindow, HelpShowsTheOwnPagesAndNamesAMissingGuide) {
    // The pages as installed.
    QDir().mkpath(appPath("help"));
    const QDir installed(QStringLiteral(VX_APP_DIR "/help"));
    for (const QString& page : installed.entryList(QDir::Files)) QFile::copy(installed.filePath(page), appPath("help/" + page));
    QStringList opened;
    // Replaces the system's opener with one that only records the target. It refers to the local
    // list, so it is reset at the end of the test.
    sys::setDocumentOpener([&opened](const QString& target) {
        opened << target;
        return true;
    });
    frmMain& w = start();
    forms::ScriptedReplies replies;
    const auto helpWindow = [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowTitle() == "Veltrix Help" && top->isVisible()) return top;
        // The cast gives both returns the type QWidget*, which the lambda needs to deduce its
        // return type.
        return static_cast<QWidget*>(nullptr);
    };
    const struct { QAction* item; const char* page; bool search; } pages[] = {
        {w.idm_help[0], "/help/CONTENTS.htm", false},
        {w.idm_help[1], "/help/main3299.htm", true},
        {w.mnu_help_website, "/help/CONTENTS.htm", false},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.item->text().toStdString());
        p.item->trigger();
        QWidget* help = helpWindow();
        ASSERT_NE(help, nullptr);
        auto* view = help->findChild<BrowserView*>();
        ASSERT_NE(view, nullptr);
        // Only the end is compared, since the location begins with the application folder of this
        // run.
        EXPECT_TRUE(view->LocationURL().endsWith(p.page)) << view->LocationURL().toStdString();
        EXPECT_EQ(help->findChild<QLineEdit*>("txtSearch")->isVisible(), p.search);
        if (!p.search) { EXPECT_TRUE(view->toPlainText().contains("The batch program")); }
    }
    EXPECT_TRUE(opened.isEmpty()) << "no desktop browser is asked";
    // The contents lead to the page of the batch program.
    auto* view = helpWindow()->findChild<BrowserView*>();
    view->Navigate(appPath("help/batch.htm"));
    EXPECT_TRUE(view->toPlainText().contains("Batch, Run Project"));
    vxtest::grab(*helpWindow(), "batch-help");

    const struct { QAction* item; const char* file; const char* guide; } guides[] = {
        {w.mnu_help_UsersGuide, "VeltrixUsersGuide_batch1.pdf", "Users Guide"},
        {w.mnu_help_mixed_frequency, "VeltrixUsersGuide_Mixed_Windows.pdf", "Mixed Frequency Guide"},
    };
    // Each guide is tried twice: first absent, which must give the message, then present, which
    // must reach the opener.
    for (const auto& g : guides) {
        SCOPED_TRACE(g.guide);
        const QString path = appPath(QLatin1String(g.file));
        replies.message(forms::vbOK);
        g.item->trigger();
        ASSERT_FALSE(replies.shown().empty());
        EXPECT_EQ(replies.shown().back().title, g.guide);
        EXPECT_EQ(replies.shown().back().text, QStringLiteral("The %1 is not installed:\r\n%2").arg(g.guide, path));
        // One byte is enough, as the recording opener never reads the file.
        write(QLatin1String(g.file), "x");
        opened.clear();
        g.item->trigger();
        // Exactly one entry: the guide was opened once and with its full path.
        EXPECT_EQ(opened, QStringList{path});
    }
    // The OK queued in each round was used by the missing-guide message, and none is left over
    // from the second trigger.
    EXPECT_EQ(replies.pending(), 0);
    sys::setDocumentOpener({});
    helpWindow()->close();
}

}  // namespace
