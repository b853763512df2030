// The engine progress window: stage names, completion, the stop request,
// and a server that goes away or does not stop.
#include <gtest/gtest.h>

#include <signal.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "common/forecast/frmProgress.h"
#include "common/foundation/vxmain.h"
#include "platform/automation/clZODOdedur.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "tests/platform/qt_app.h"
#include "tests/support/run_folder.h"

namespace {

// Steps the progress window through a run by calling its timer handler directly, so no test waits
// for real ticks. Each test gets a fresh run folder, which SetUp makes the application's path;
// stage markers and the stop request are exchanged there. The window is built on the fixture's
// done and cancel flags and keeps using them: a test sets done to end the run, and the window sets
// cancel when the user stops it. The last tests attach an engine whose host is gone or will not
// stop.
class ProgressWindow : public ::testing::Test {
protected:
    void SetUp() override {
        vxtest::qtApp();
        forms::App().Path = QString::fromStdString(run.path());
        vxmain().bTrace = false;
    }
    // Creates an empty file, closed at once when the temporary QFile is destroyed; a marker counts
    // by its name alone.
    void touch(const char* name) { QFile(QString::fromStdString(run.file(name))).open(QIODevice::WriteOnly); }

    // A host that runs until it is killed.
    QString hangingHost() {
        // exec replaces the shell with sleep, so the process started is the one that sleeps and
        // ending it leaves no child behind. A second call rewrites the same script, so two engines
        // can share it and still have separate processes.
        const std::string path = run.file("hanging-host");
        vxtest::writeFile(path, "#!/bin/sh\nexec sleep 60\n");
        QFile::setPermissions(QString::fromStdString(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return QString::fromStdString(path);
    }

    vxtest::RunFolder run;
    bool done = false, cancel = false;
};

TEST_F(ProgressWindow, StageMarkersNameTheStageByTheirExactName) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"STAGE1.123", " Data Preparation "},  {"STAGE2.123", " Model Identification "},
        {"STAGE3.123", " Model Estimation "},  {"STAGE4.123", " Model Diagnosis "},
        {"stage1.123", "Processing "},         {"STAGE5.123", "Processing "},
        {"", "Processing "},
    };
    for (const auto& c : cases) EXPECT_EQ(frmProgress::stageText(QLatin1String(c.name)), QLatin1String(c.text)) << c.name;

    frmProgress w(done, cancel);
    EXPECT_EQ(w.lblProgress->text(), "Starting Engine Please wait...");
    w.Timer1_Timer();
    EXPECT_EQ(w.lblProgress->text(), "Processing ") << "no marker";
    touch("stage2.123");
    w.Timer1_Timer();
    EXPECT_EQ(w.lblProgress->text(), "Processing ") << "a lower-case marker is not a stage";
    // Removed so that STAGE3.123 is the one marker in the folder at the next tick.
    QFile::remove(QString::fromStdString(run.file("stage2.123")));
    touch("STAGE3.123");
    w.Timer1_Timer();
    EXPECT_EQ(w.lblProgress->text(), " Model Estimation ");
}

TEST_F(ProgressWindow, ARunThatEndedIsShownCompletedAtTheNextTick) {
    frmProgress w(done, cancel);
    EXPECT_EQ(w.windowTitle(), "Veltrix Progress");
    EXPECT_TRUE(w.lblTime->text().startsWith("Start Time: "));
    EXPECT_EQ(w.ProgressBar1->value(), 1);
    EXPECT_TRUE(w.Timer1->isActive());
    w.Timer1_Timer();
    // The window is never shown here, so isVisible would be false for every control; isVisibleTo
    // tells whether the control would appear if the window did.
    EXPECT_FALSE(w.btnOK->isVisibleTo(&w)) << "still running";
    done = true;
    w.Timer1_Timer();
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_FALSE(w.btnCancel->isVisibleTo(&w));
    EXPECT_FALSE(w.ProgressBar1->isVisibleTo(&w));
    EXPECT_FALSE(w.lblProgress->isVisibleTo(&w));
    EXPECT_TRUE(w.btnOK->isVisibleTo(&w));
    EXPECT_EQ(w.btnOK->geometry(), w.btnCancel->geometry()) << "OK takes Cancel's place";
    EXPECT_TRUE(w.txtComplete->isVisibleTo(&w));
    EXPECT_EQ(w.txtComplete->toPlainText(), "EXECUTION\nCOMPLETED \n");
    EXPECT_EQ(w.lblTime->text(), "Elapsed Time: 00:00:00");
}

TEST_F(ProgressWindow, TheActivityBarClimbsInStepsOfOneToTenAndRestarts) {
    frmProgress w(done, cancel);
    int previous = w.ProgressBar1->value();
    bool restarted = false;
    for (int tick = 0; tick < 60; ++tick) {
        w.Timer1_Timer();
        const int now = w.ProgressBar1->value();
        // A restart is accepted only after a reading of exactly 100. A drop from 97 to 5 would be
        // a step of -92 and fail below.
        if (previous == 100) {
            restarted = true;
            EXPECT_GE(now, 1);
            EXPECT_LE(now, 10);
        } else {
            EXPECT_GE(now - previous, 1);
            EXPECT_LE(now - previous, 10);
        }
        previous = now;
    }
    // Without this, a bar that climbed but never reached 100 within the 60 ticks would pass.
    EXPECT_TRUE(restarted);
}

TEST_F(ProgressWindow, CancelAndEscWriteTheStopRequestOnce) {
    for (bool esc : {false, true}) {
        // Both passes share the fixture, so the flag and file of the first must be cleared or they
        // would satisfy the checks of the second.
        cancel = false;
        QFile::remove(QString::fromStdString(run.file("KILLFREE.ZMT")));
        frmProgress w(done, cancel);
        // QDialog answers Esc by calling its virtual reject(), so this call takes the same path
        // without a key event.
        if (esc) static_cast<QDialog&>(w).reject();
        else w.btnCancel->click();
        EXPECT_TRUE(cancel);
        EXPECT_EQ(vxtest::readFile(run.file("KILLFREE.ZMT")), " Outahere\r\n");
        EXPECT_FALSE(w.btnCancel->isEnabled());
        EXPECT_TRUE(w.btnCancel->isVisibleTo(&w));
        EXPECT_TRUE(w.Timer1->isActive()) << "the window waits for the engine";
    }
}

TEST_F(ProgressWindow, AStoppedRunClosesTheWindowWithoutSayingCompleted) {
    frmProgress w(done, cancel);
    // Shown for real, so that isVisible being false at the end means the window closed rather than
    // never opened.
    w.show();
    w.btnCancel->click();
    done = true;
    w.Timer1_Timer();
    EXPECT_FALSE(w.txtComplete->isVisibleTo(&w));
    EXPECT_FALSE(w.btnOK->isVisibleTo(&w));
    EXPECT_FALSE(w.isVisible()) << "the run's caller says that it was stopped";
    EXPECT_FALSE(w.Timer1->isActive());
}

TEST_F(ProgressWindow, AServerThatHasGoneEndsTheWaitWithAMessage) {
    forms::ScriptedReplies replies;
    // The reply is queued before the tick that raises the message, so the test does not wait for a
    // user.
    replies.message(forms::vbOK);
    automation::clZODOdedur engine(QString::fromStdString(run.file("no-such-host")));
    engine.setRunFolder(QString::fromStdString(run.path()));
    engine.Run();
    ASSERT_FALSE(engine.failure().isEmpty());
    frmProgress w(done, cancel);
    w.setEngine(&engine);
    w.show();
    w.Timer1_Timer();
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_EQ(replies.shown()[0].text, "The process has unexpectedly terminated.");
    EXPECT_EQ(replies.shown()[0].title, "Veltrix RunEngine Call");
    // The low three bits hold the button set; the mask drops icon and default-button flags, so 17
    // (OK/Cancel with the critical icon) still gives 1.
    EXPECT_EQ(replies.shown()[0].buttons & 7, forms::vbOKCancel);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ProgressWindow, AnEngineThatDoesNotStopHasOnlyItsOwnHostEnded) {
    forms::ScriptedReplies replies;
    replies.message(forms::vbOK);
    // Both engines use the same script and run folder, so the process id is what tells their hosts
    // apart.
    automation::clZODOdedur engine(hangingHost()), other(hangingHost());
    for (auto* e : {&engine, &other}) {
        e->setRunFolder(QString::fromStdString(run.path()));
        e->Run();
    }
    const qint64 ours = engine.hostPid(), theirs = other.hostPid();
    // A pid of 0 would make the kill call below probe this test's own process group instead of the
    // host.
    ASSERT_GT(ours, 0);
    frmProgress w(done, cancel);
    w.setEngine(&engine);
    // With no seconds to wait, the first tick after Cancel already finds the engine overdue.
    w.stopWaitSeconds = 0;
    w.show();
    w.btnCancel->click();
    w.Timer1_Timer();
    // Signal 0 sends nothing and only asks whether the process exists. An ended child that has not
    // been waited for still answers 0, so -1 needs the host both ended and reaped by the time the
    // tick returns.
    EXPECT_EQ(::kill(static_cast<pid_t>(ours), 0), -1) << "our host was ended";
    EXPECT_TRUE(other.running());
    EXPECT_EQ(::kill(static_cast<pid_t>(theirs), 0), 0) << "another server's host runs on";
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_EQ(replies.shown()[0].text, "The process has unexpectedly terminated.");
    EXPECT_FALSE(w.isVisible());
}

}  // namespace
