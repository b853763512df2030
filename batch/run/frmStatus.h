// The status window of an unattended run: its progress text and a Cancel
// button that asks the engine to stop. One window at a time; the run that
// shows it writes its text, and the end of a run unloads it.
#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class frmStatus : public QWidget {
    Q_OBJECT
public:
    explicit frmStatus(QWidget* parent = nullptr);

    QPlainTextEdit* Text1;
    QPushButton* cmdCancelRun;

    // Sets the cancel and exit flags and writes the engine's stop request.
    void cmdCancelRun_Click();

    // The loaded window, created and shown (without blocking) when none is.
    static frmStatus& load(QWidget* parent = nullptr);
    // The loaded window or null.
    static frmStatus* loaded();
    // Closes and releases the loaded window; nothing when none is loaded.
    static void unload();
};
