// The start of a pooling: the members chosen among the project's
// problem-set files, checked, the total built, the rules asked, and the run.
#pragma once

#include <QDialog>

#include "batch/dialogs/dual_list_picker.h"
#include "batch/dialogs/picker_layout.h"

class frmMain;
namespace forms {
class RuntimeError;
}
class QLineEdit;
class QPushButton;

class frmPoolSelect : public QDialog, public PickerControls {
    Q_OBJECT
public:
    explicit frmPoolSelect(frmMain& main);

    QLineEdit* txtAvailable;
    QLineEdit* txtSelected;
    QPushButton* cmdFinish;
    QPushButton* cmdCancel;
    DualListPicker* picker;

    // The Pool menu: the project's files in Available, then the window.
    void fill();
    void cmdFinish_Click();
    void cmdCancel_Click();
    // Removes the total's reports of an earlier pooling from the output folder.
    static void CleanupTotalPoolReports();

private:
    void end(const QString& message);
    void showRunErrorSummary();
    void runFailed(const forms::RuntimeError& error);

    frmMain& main_;
};
