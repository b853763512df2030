// An "FYI" reminder with a box to switch it off: ticked, the window writes
// its marker file into the application folder, and the callers do not show
// it again while that file exists.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class ReminderWindow : public QDialog {
    Q_OBJECT
public:
    // The hide reminder (Yes and No) and the series-information reminder (Close).
    static ReminderWindow* hideReminder(QWidget* parent);
    static ReminderWindow* seriesInfoReminder(QWidget* parent);
    static ReminderWindow* applyReminder(QWidget* parent);
    // True when the marker of the reminder `marker` exists.
    static bool switchedOff(const QString& marker);

    QLabel* lblReminder;
    QCheckBox* chkReminder;
    QPushButton *cmdYes, *cmdNo;  // cmdYes is "Close" for a reminder without a question

    void cmdYes_Click();
    void cmdNo_Click();  // the exit flag is set; the marker is not written

private:
    ReminderWindow(const QString& objectName, const QString& text, const QString& boxCaption,
                   const QString& marker, bool question, QWidget* parent);
    QString marker_;
};
