/*
 * Builds the splash, About, security, preferences and trigger windows, checks their texts and
 * drives them by clicks, a key event or direct calls to their handlers. A shared helper shows each
 * window and turns it into an image, which must not come out empty. The tests also work on state
 * outside the windows: the version in App(), the decimals in vxmain() and files in the run folder.
 * Those values are set before a window is built or loaded.
 */
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "common/foundation/frmAbout.h"
#include "common/foundation/frmPreferences.h"
#include "common/foundation/frmSecurity.h"
#include "common/foundation/frmSelectFile.h"
#include "common/foundation/frmTamberlySplash.h"
#include "platform/forms/scripted_replies.h"
#include "tests/foundation/foundation_test.h"

namespace {

using Foundation = vxtest::FoundationTest;

// Renders the window offscreen; with VX_SCREENS_DIR set, also saves it there.
QImage grab(QWidget& window, const char* name) {
    window.show();
    // Lets the pending show, layout and paint events run, so that the picture is taken of a window
    // already laid out.
    QCoreApplication::processEvents();
    const QImage image = window.grab().toImage();
    // An unset variable reads as an empty array, so an ordinary run writes no pictures.
    const QByteArray folder = qgetenv("VX_SCREENS_DIR");
    if (!folder.isEmpty()) image.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name) + ".png");
    return image;
}

TEST_F(Foundation, SplashShowsTheProgramAndClosesOnAKeyOrItsTimer) {
    // Three different numbers, so that a swapped pair would show in the label.
    forms::App().Major = 3;
    forms::App().Minor = 1;
    forms::App().Revision = 4;
    frmTamberlySplash splash;
    EXPECT_EQ(splash.lblProductName->text(), QStringLiteral("Veltrix"));
    EXPECT_EQ(splash.lblVersion->text(), QStringLiteral("Version 3.1.4"));
    EXPECT_TRUE(splash.lblFileDateTime->text().startsWith(QStringLiteral("Date: ")));
    EXPECT_EQ(splash.lblPlatform->text(), QStringLiteral("Platform"));
    EXPECT_TRUE(splash.lblProductName->font().bold() && splash.lblProductName->font().italic());
    EXPECT_EQ(splash.Timer1->interval(), 5000);
    EXPECT_TRUE(splash.Timer1->isActive());
    EXPECT_FALSE(grab(splash, "splash").isNull());
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // sendEvent delivers the key before it returns, so the closed state can be checked at once.
    QCoreApplication::sendEvent(&splash, &key);
    EXPECT_FALSE(splash.isVisible());

    frmTamberlySplash timed;
    timed.show();
    // Calling the handler directly spares the test the 5000 ms wait.
    timed.Timer1_Timer();
    EXPECT_FALSE(timed.isVisible());
    // Back to 1.0.0, the version the About test expects in its label.
    forms::App().Major = 1;
    forms::App().Minor = forms::App().Revision = 0;
}

TEST_F(Foundation, AboutBoxNamesTheProgram) {
    forms::ScriptedReplies replies;
    frmAbout about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Veltrix"));
    EXPECT_EQ(about.lblTitle->text(), QStringLiteral("Veltrix"));
    EXPECT_EQ(about.lblVersion->text(), QStringLiteral("Version 1.0.0"));
    EXPECT_TRUE(about.lblDisclaimer->text().contains(QStringLiteral("Date: ")));
    EXPECT_EQ(about.cmdSysInfo->text(), QStringLiteral("&System Info..."));
    about.cmdSysInfo->click();
    // An assertion that stops the test, because the next line indexes the first entry.
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_FALSE(replies.shown()[0].text.isEmpty());
    EXPECT_FALSE(grab(about, "about").isNull());
}

TEST_F(Foundation, SecurityNoticeClosesAndItsMarkerStopsTheReminder) {
    frmSecurity notice;
    EXPECT_EQ(notice.windowTitle(), QStringLiteral("Security"));
    EXPECT_EQ(notice.cmdClose->text(), QStringLiteral("Close"));
    EXPECT_FALSE(grab(notice, "security").isNull());
    notice.cmdClose->click();
    EXPECT_FALSE(notice.isVisible());
    // Closing by the button alone leaves no marker; only the call below writes it.
    EXPECT_FALSE(exists("REMINDERFYI.NRD"));
    notice.show();
    notice.CloseAndStopReminding();
    EXPECT_FALSE(notice.isVisible());
    EXPECT_EQ(vxtest::readFile(run.file("REMINDERFYI.NRD")), "Do Not Show Reminder\r\n");
}

TEST_F(Foundation, PreferencesAndTriggerWindowsRender) {
    vxmain().iDecimals = 2;
    frmPreferences preferences([] { return false; });
    const QImage p = grab(preferences, "preferences");
    // A picture narrower than the label's preferred width would mean its text is cut off.
    EXPECT_GE(p.width(), preferences.lblPref1->sizeHint().width());

    QFile::copy(QStringLiteral(VX_APP_DIR "/TRIGGER"), appPath("TRIGGER"));
    frmSelectFile triggers([] { return QStringList(); });
    triggers.Form_Load();
    // Each name must be found in the list, since first() may not be called on an empty result.
    for (const QString& name : {QStringLiteral("FORECONF.ZMT"), QStringLiteral("SNOOP.ZMT")})
        triggers.List1->findItems(name, Qt::MatchStartsWith).first()->setSelected(true);
    triggers.cmdSelect->click();
    EXPECT_FALSE(grab(triggers, "trigger-dialog").isNull());
}

}  // namespace
