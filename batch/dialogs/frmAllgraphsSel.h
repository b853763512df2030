// The paging dialog of the by-type slide shows: step forward, step back or
// stop. Its buttons answer through the batch program's flags bShowNext,
// bShowPrevious and the main module's bExit, and close the dialog.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class frmAllgraphsSel : public QDialog {
    Q_OBJECT
public:
    explicit frmAllgraphsSel(QWidget* parent = nullptr);

    QPushButton* cmdRight;   // "===>"
    QPushButton* cmdLeft;    // "<==="
    QPushButton* cmdCancel;
    QLabel* lblPosition;     // which series of how many is shown

    // Says that `series` is shown, number `at` (from 1) of `count`.
    void setPosition(const QString& series, int at, int count);

    void cmdRight_Click();
    void cmdLeft_Click();
    void cmdCancel_Click();
};
