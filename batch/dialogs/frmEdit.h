// "Edit Series": the open project's files beside the other problem-set files
// of its folder; Finish replaces the project's list in memory.
#pragma once

#include <QDialog>

#include "batch/dialogs/dual_list_picker.h"
#include "batch/dialogs/picker_layout.h"

class QFrame;
class frmMain;

class frmEdit : public QDialog, public PickerControls {
    Q_OBJECT
public:
    explicit frmEdit(frmMain& main);

    QFrame* Frame1;
    QLabel* lblDirectory;
    QPushButton* cmdFinish;
    QPushButton* cmdCancel;
    DualListPicker* picker;

    void cmdFinish_Click();
    void cmdCancel_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmMain& main_;
};
