/*
 * Drives a modal dialog by polling: a one-second timer moves the bar, names the stage found on
 * disk, and looks at the engine's failure text and the shared done and cancel flags. The
 * constructor starts the timer through Form_Load, before setEngine can be called, so a tick must
 * cope with a null Engine. A completed run leads to the completion box, a cancelled or broken one
 * to Form_Unload. Both flags are references, so the caller's variables must outlive the window.
 */
#include "common/forecast/frmProgress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTextDocument>
#include <QTextOption>
#include <QTime>
#include <QTimer>

#include "common/foundation/error_box.h"
#include "common/foundation/vxmain.h"
#include "platform/automation/ServerObject.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/window_services.h"

namespace {

// Twips to pixels at 96 dpi.
QRect twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

const char* const kYellowOnBlue = "color: yellow; background-color: blue;";

// Hours are padded to two digits but do not wrap: 3725 seconds give 01:02:05, 360000 give
// 100:00:00.
QString hhmmss(qint64 seconds) {
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

const frmProgress::Variant kEngineRun{"frmProgress", "Veltrix Progress", "EXECUTION\nCOMPLETED \n",
                                     "Veltrix RunEngine Call", true};

}  // namespace

void frmProgress::trace(const char* procedure, const char* text) const {
    if (vxmain().bTrace) Trace(QLatin1String(variant_.module), QLatin1String(procedure), QLatin1String(text));
}

frmProgress::frmProgress(bool& engineDone, bool& cancel, QWidget* parent)
    : frmProgress(engineDone, cancel, kEngineRun, parent) {}

// Naming only the title next to CustomizeWindowHint leaves out the close button. variant_ copies
// pointers, not texts, so the strings of a Variant must outlive the window.
frmProgress::frmProgress(bool& engineDone, bool& cancel, const Variant& variant, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      variant_(variant),
      bEngineDone(engineDone),
      bCancel(cancel) {
    setObjectName(QLatin1String(variant.module));
    setWindowTitle(QLatin1String(variant.caption));
    setFixedSize(6030 / 15, 2295 / 15);
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSizeF(9.75);

    lblTime = new QLabel(this);
    lblTime->setObjectName(QStringLiteral("lblTime"));
    lblTime->setAlignment(Qt::AlignCenter);
    lblTime->setStyleSheet(QString::fromLatin1(kYellowOnBlue));
    lblTime->setGeometry(twips(1890, 150, 2295, 195));

    lblProgress = new QLabel(QStringLiteral("Starting Engine Please wait..."), this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setFont(font);
    lblProgress->setGeometry(twips(668, 480, 4695, 375));

    txtComplete = new QPlainTextEdit(this);
    txtComplete->setObjectName(QStringLiteral("txtComplete"));
    QFont bold = font;
    bold.setBold(true);
    txtComplete->setFont(bold);
    txtComplete->setReadOnly(true);
    txtComplete->setStyleSheet(QString::fromLatin1(kYellowOnBlue));
    txtComplete->setPlainText(QLatin1String(variant.completion));
    txtComplete->setFrameShape(QFrame::NoFrame);
    txtComplete->setGeometry(twips(2040, 720, 2175, 615));
    txtComplete->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QTextOption centred(Qt::AlignHCenter);
    txtComplete->document()->setDefaultTextOption(centred);
    txtComplete->hide();

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(twips(608, 1080, 4815, 255));

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(twips(4200, 1560, 975, 495));
    btnOK->hide();

    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(twips(2325, 1575, 1380, 435));
    btnCancel->setCursor(Qt::ArrowCursor);
    // Buttons in a QDialog are auto-default, so without this Enter could press Cancel and stop a
    // run by accident.
    btnCancel->setAutoDefault(false);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmProgress::Timer1_Timer);
    connect(btnCancel, &QPushButton::clicked, this, &frmProgress::btnCancel_Click);
    connect(btnOK, &QPushButton::clicked, this, &frmProgress::btnOK_Click);
    Form_Load();
}

// A window destroyed without being unloaded still needs its releaseMsgBox call, the counterpart of
// objMsgBox in Form_Load.
frmProgress::~frmProgress() {
    if (!unloading_) Form_Unload();
}

void frmProgress::Form_Load() {
    vxmain().objMsgBox();
    for (QWidget* w : std::initializer_list<QWidget*>{btnCancel, lblProgress, ProgressBar1}) {
        w->setEnabled(true);
        w->show();
    }
    // Must follow the loop above, which has just shown Cancel for every variant.
    btnCancel->setVisible(variant_.offersCancel);
    clock_.start();
    lblTime->setText(QStringLiteral("Start Time: ") + QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    for (QWidget* w : std::initializer_list<QWidget*>{btnOK, txtComplete}) {
        w->setEnabled(false);
        w->hide();
    }
    savedPointer_ = cursor().shape();
    setCursor(Qt::WaitCursor);
    ProgressBar1->setValue(1);
    Timer1->start();
}

QString frmProgress::stageText(const QString& name) {
    if (name == QStringLiteral("STAGE1.123")) return QStringLiteral(" Data Preparation ");
    if (name == QStringLiteral("STAGE2.123")) return QStringLiteral(" Model Identification ");
    if (name == QStringLiteral("STAGE3.123")) return QStringLiteral(" Model Estimation ");
    if (name == QStringLiteral("STAGE4.123")) return QStringLiteral(" Model Diagnosis ");
    return QStringLiteral("Processing ");
}

// Shows activity, not measured progress. Steps are random, 1 to 10, until 10 or less is left; then
// the step is exactly the rest, so the bar always reaches 100 and the next tick starts again from
// 0. At 85 the gap is 15 and the step random; at 93 the gap is 7 and the bar fills.
void frmProgress::advanceBar() {
    if (ProgressBar1->value() == 100) ProgressBar1->setValue(0);
    const int gap = 100 - ProgressBar1->value();
    const int step = gap > 10 ? QRandomGenerator::global()->bounded(10) + 1 : gap;
    ProgressBar1->setValue(ProgressBar1->value() + step);
}

void frmProgress::showStage() {
    // The search matches any case; only the upper-case names are stages.
    const QStringList found = QDir(forms::App().Path)
                                  .entryList({QStringLiteral("stage?.123")}, QDir::Files, QDir::Name);
    // With several markers present the first by name wins: STAGE2.123 beside STAGE3.123 shows
    // Model Identification.
    lblProgress->setText(stageText(found.isEmpty() ? QString() : found.first()));
}

// The failure check comes before the done flag, so a broken server is reported even when the run
// is also marked done.
void frmProgress::Timer1_Timer() {
    trace("Timer1_Timer", "Entering Timer");
    advanceBar();
    showStage();
    try {
        // stopClock_ is valid only after btnCancel_Click, so a cancel flag raised elsewhere does
        // not end the host. With a wait of 90 the first tick at or past 90000 ms calls endHost,
        // and later ticks repeat it while the run is neither done nor reported gone.
        if (!bEngineDone && bCancel && Engine && stopClock_.isValid() && stopClock_.elapsed() >= stopWaitSeconds * 1000) {
            // The engine did not stop: end the host we started, and only that.
            Engine->endHost();
        }
        // A server that has gone fails here with 462.
        if (Engine && !Engine->failure().isEmpty()) throw forms::RuntimeError(automation::ERR_SERVER_GONE);
    } catch (const forms::RuntimeError& error) {
        // Other errors are dropped here: the tick goes on to the done check and the next one tries
        // again.
        if (error.number() == automation::ERR_SERVER_GONE) {
            serverGone();
            return;
        }
    }
    if (!bEngineDone) {
        trace("Timer1_Timer", "Exiting Timer");
        return;
    }
    trace("Timer1_Timer", "RunComplete");
    // A stopped run did not complete: the window closes and the caller says why.
    if (bCancel) {
        Form_Unload();
        return;
    }
    showCompletion();
    trace("Timer1_Timer", "Exiting Timer");
}

void frmProgress::showCompletion() {
    // bEngineDone stays true, so a running timer would repeat the completion every second.
    Timer1->stop();
    for (QWidget* w : std::initializer_list<QWidget*>{btnCancel, lblProgress, ProgressBar1}) {
        w->setEnabled(false);
        w->hide();
    }
    txtComplete->setEnabled(true);
    txtComplete->show();
    lblTime->setText(QStringLiteral("Elapsed Time: ") + hhmmss(clock_.elapsed() / 1000));
    setCursor(Qt::ArrowCursor);
    if (closeAfterSeconds > 0) {
        // Passing the window as context drops the call if the window is destroyed first; the flag
        // covers one already unloaded but still alive.
        QTimer::singleShot(closeAfterSeconds * 1000, this, [this] {
            if (!unloading_) Form_Unload();
        });
        return;
    }
    btnOK->setGeometry(twips(2325, 1575, 1380, 435));
    btnOK->setEnabled(true);
    btnOK->show();
    btnOK->setDefault(true);
}

void frmProgress::serverGone() {
    // Stopped before the message box, so that no tick can report the same failure while it is
    // open. Either answer to the box closes the window.
    Timer1->stop();
    forms::MsgBox(QStringLiteral("The process has unexpectedly terminated."), forms::vbOKCancel,
                  QLatin1String(variant_.goneTitle));
    Form_Unload();
}

// Requests the stop through a file, not through a call on Engine. The cancel flag and the wait
// clock are set only once the file has been written and flushed.
void frmProgress::btnCancel_Click() {
    QFile stop(forms::appFile(QStringLiteral("KILLFREE.ZMT")));
    if (!stop.open(QIODevice::WriteOnly | QIODevice::Truncate) || stop.write(" Outahere\r\n") < 0 || !stop.flush()) {
        ReportError(forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS));
        Form_Unload();
        return;
    }
    stop.close();
    // A disabled Cancel also makes reject ignore Esc, so the stop is requested once.
    btnCancel->setEnabled(false);
    bCancel = true;
    stopClock_.start();
}

void frmProgress::btnOK_Click() {
    trace("btnOK_Click", "Entering btnOK");
    Form_Unload();
    trace("btnOK_Click", "Exiting btnOK");
}

void frmProgress::Form_Unload() {
    // Set first: closeEvent refuses a close while this is false, and events handled during accept
    // or DoEvents must already see the window as unloading.
    unloading_ = true;
    Timer1->stop();
    setCursor(savedPointer_);
    Engine = nullptr;
    vxmain().releaseMsgBox();
    if (isVisible()) accept();
    forms::DoEvents();
}

// The base class is not called, so Esc never closes the dialog by itself; after completion, with
// Cancel hidden, it does nothing.
void frmProgress::reject() {
    if (variant_.offersCancel && btnCancel->isVisibleTo(this) && btnCancel->isEnabled()) btnCancel_Click();
}

void frmProgress::closeEvent(QCloseEvent* event) {
    // No control box: only OK or a gone server unload the window.
    if (!unloading_) event->ignore();
}
