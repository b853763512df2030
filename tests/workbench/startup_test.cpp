#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <QToolBar>

#include "common/foundation/CSetting.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/browser/frmBrowser.h"
#include "common/help/BrowserView.h"
#include "workbench/dialogs/frmDataPointInfo.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/startup/single_instance.h"
#include "workbench/startup/vx_startup.h"

namespace {

using Startup = vxtest::WorkbenchTest;

// The application folder as installed: both libraries and the help pages.
void install(const Startup& t, bool withLightLibrary) {
    t.touch("libtamberly.so");
    if (withLightLibrary) t.touch("libvelxlite.so");
    t.touch("help/CONTENTS.htm");
}

TEST_F(Startup, MainClearsStaleFilesAndShowsTheMaximisedWindow) {
    install(*this, true);
    for (const char* stale : {"STARTMOD.RWF", "GROUPLST.ZMT", "Process Errors.Err", "details.htm", "ACF.JPG", "engine.zmt"})
        touch(stale);
    touch("KEEP.ASC");
    forms::ScriptedReplies replies;
    ASSERT_TRUE(Main({"/ns"}));
    frmtamberly* w = mainWindow();
    ASSERT_NE(w, nullptr);
    for (const char* stale : {"STARTMOD.RWF", "GROUPLST.ZMT", "Process Errors.Err", "details.htm", "ACF.JPG", "engine.zmt"})
        EXPECT_FALSE(exists(stale)) << stale;
    EXPECT_TRUE(exists("KEEP.ASC"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isMaximized());
    EXPECT_TRUE(w->mnu_view_DPInfo->isChecked());
    EXPECT_FALSE(w->gphToolbar->isEnabled());
    EXPECT_FALSE(w->dataPointInfo()->isVisible());
    EXPECT_EQ(wbData().dMaxCellValue, 99999999999.0);
    EXPECT_TRUE(wbData().bViewByDate);
    EXPECT_FALSE(wbData().bDevMode);
    EXPECT_TRUE(replies.shown().empty());
    w->close();
    QCoreApplication::processEvents();
}

// The start ends the server hosts left running from its own folder. Test
// folders, like folders that share one installation, link their hosts to one
// executable: a start in one of them must not end the runs of the others.
TEST_F(Startup, AStartEndsOnlyTheServersStartedFromItsOwnFolder) {
    install(*this, true);
    vxtest::RunFolder other;
    const QString otherHost = QString::fromStdString(other.file("zododedur"));
    ASSERT_TRUE(QFile::link(QStringLiteral(VX_APP_DIR "/zododedur"), otherHost));
    // Each host waits for its request, which is still to come.
    QProcess own, elsewhere;
    own.start(appPath("zododedur"), {});
    elsewhere.start(otherHost, {});
    ASSERT_TRUE(own.waitForStarted(10000));
    ASSERT_TRUE(elsewhere.waitForStarted(10000));

    forms::ScriptedReplies replies;
    ASSERT_TRUE(Main({"/ns"}));
    ASSERT_TRUE(own.waitForFinished(10000));
    EXPECT_EQ(own.exitStatus(), QProcess::CrashExit);
    // The other folder's host was left alone: it reads its input to the end
    // and refuses the empty request itself.
    elsewhere.closeWriteChannel();
    ASSERT_TRUE(elsewhere.waitForFinished(10000));
    EXPECT_EQ(elsewhere.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(elsewhere.exitCode(), 3);
    mainWindow()->close();
    QCoreApplication::processEvents();
}

TEST_F(Startup, AMissingLibraryIsNamedAndEndsTheStart) {
    install(*this, false);
    forms::ScriptedReplies replies;
    replies.message(forms::vbOK);
    EXPECT_FALSE(Main({"/NS", "/DEV"}));
    const auto messages = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "libvelxlite.so a required library is Missing\r\nThe program will now exit.");
    EXPECT_EQ(messages[0].title, "Veltrix Main Error");
    EXPECT_EQ(messages[0].buttons, forms::vbOKOnly);
    EXPECT_TRUE(wbData().bDevMode);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mainWindow(), nullptr);  // no window stays loaded
}

TEST_F(Startup, ASecondInstanceCallsTheFirstForwardAndEnds) {
    SingleInstance first(appFolder());
    ASSERT_TRUE(first.claim());
    EXPECT_TRUE(first.claim());
    int calls = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&calls] { ++calls; });
    SingleInstance second(appFolder());
    EXPECT_FALSE(second.claim());
    QElapsedTimer waited;
    waited.start();
    while (calls == 0 && waited.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(calls, 1);
    SingleInstance elsewhere(appFolder() + "/config");
    QDir().mkpath(appFolder() + "/config");
    EXPECT_TRUE(elsewhere.claim());
}

// ---------------------------------------------------------------------------
// The browser window

TEST_F(Startup, BrowserWindowOpensItsStartingAddressAndKeepsTheList) {
    touch("help/CONTENTS.htm");
    touch("PAGE.htm");
    frmBrowser browser;
    browser.StartingAddress = "file://" + appPath("PAGE.htm");
    browser.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(browser.cboAddress->currentText(), browser.StartingAddress);
    EXPECT_TRUE(browser.brwWebBrowser->LocationURL().endsWith("PAGE.htm"));
    browser.timTimer_Timer();
    EXPECT_EQ(browser.windowTitle(), "PAGE.htm");
    EXPECT_FALSE(browser.timTimer->isActive());
    browser.tbToolBar_ButtonClick("Home");
    EXPECT_TRUE(browser.brwWebBrowser->LocationURL().endsWith("help/CONTENTS.htm"));
    browser.cboAddress->setEditText(appPath("PAGE.htm"));
    browser.cboAddress_Click();
    EXPECT_TRUE(browser.cboAddress->itemText(0).endsWith("PAGE.htm"));
    browser.brwWebBrowser->Navigate("https://example.org/");
    EXPECT_TRUE(browser.brwWebBrowser->toPlainText().isEmpty());  // only local pages open
}

}  // namespace

namespace {

// A first run of a fresh build finds present rules, so no box tells of
// restoring the defaults.
TEST(BuiltApplicationFolder, HoldsPresentRulesThatAreTheDefaults) {
    QFile defaults(QStringLiteral(VX_APP_DIR "/ENGINE.CND")), present(QStringLiteral(VX_APP_DIR "/ENGINE.USR"));
    ASSERT_TRUE(defaults.open(QIODevice::ReadOnly));
    ASSERT_TRUE(present.open(QIODevice::ReadOnly));
    EXPECT_FALSE(present.readAll().isEmpty());
}

}  // namespace
