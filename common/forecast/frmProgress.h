// The modal window shown while the engine server runs: an activity bar, the
// modelling stage named from the stage marker files of the run folder, the
// stop request, and the completion box with the elapsed time.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace automation {
class ServerObject;
}

class frmProgress : public QDialog {
    Q_OBJECT
public:
    // `engineDone` is set by the server's completion handler; Cancel sets `cancel`.
    frmProgress(bool& engineDone, bool& cancel, QWidget* parent = nullptr);
    ~frmProgress() override;

    // The server object whose run the window watches.
    void setEngine(automation::ServerObject* engine) { Engine = engine; }

    QLabel* lblTime;
    QLabel* lblProgress;
    QPlainTextEdit* txtComplete;
    QProgressBar* ProgressBar1;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QTimer* Timer1;

    void Form_Load();
    void Timer1_Timer();
    void btnCancel_Click();
    void btnOK_Click();
    void Form_Unload();

    // The text the stage marker `name` shows ("" when there is none).
    static QString stageText(const QString& name);
    // Seconds the window waits for the engine after the stop request before
    // it ends the host process it started: the engine stops within one
    // estimation step, which on a long causal series on a busy machine can
    // take tens of seconds.
    int stopWaitSeconds = 90;
    // The batch program's window: at completion it shows no OK and closes
    // itself after these seconds, so that a run of many files asks nothing
    // per file (0: the workbench's window waits for OK).
    int closeAfterSeconds = 0;

    // What tells the engine's window and the what-if window apart: names,
    // texts and whether Cancel (with its stop request) is offered.
    struct Variant {
        const char* module;
        const char* caption;
        const char* completion;
        const char* goneTitle;
        bool offersCancel;
    };

protected:
    frmProgress(bool& engineDone, bool& cancel, const Variant& variant, QWidget* parent);

    void reject() override;  // Esc: Cancel while Cancel is offered
    void closeEvent(QCloseEvent* event) override;

private:
    void advanceBar();
    void showStage();
    void showCompletion();
    void serverGone();
    void trace(const char* procedure, const char* text) const;

    automation::ServerObject* Engine = nullptr;
    Variant variant_;
    bool& bEngineDone;
    bool& bCancel;
    QElapsedTimer clock_;        // monotonic: the elapsed time shown at the end
    QElapsedTimer stopClock_;    // since the stop request
    bool unloading_ = false;
    Qt::CursorShape savedPointer_ = Qt::ArrowCursor;
};
