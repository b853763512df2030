// The start of an aggregation: the children chosen among the project's
// problem-set files, checked, the parameters asked, and the parent built.
#pragma once

#include <QDialog>

#include "batch/aggregation/child_checks.h"
#include "batch/dialogs/dual_list_picker.h"
#include "batch/dialogs/picker_layout.h"

class frmMain;
class QLineEdit;
class QPushButton;

class frmAggSelect : public QDialog, public PickerControls {
    Q_OBJECT
public:
    explicit frmAggSelect(frmMain& main);

    QLineEdit* txtAvailable;
    QLineEdit* txtSelected;
    QPushButton* cmdFinish;
    QPushButton* cmdCancel;
    DualListPicker* picker;

    // The Aggregation menu: the project's files in Available, then the window.
    void fill();
    void cmdFinish_Click();
    void cmdCancel_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void status(const QString& step);
    void end(const QString& message);
    void runAndClose(const QString& inDirectory, const QStringList& chosen, const aggregation::ChildHeader& header);
    QStringList chooseReplacements();
    void showRunErrors();

    frmMain& main_;
};
