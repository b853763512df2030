// The file page of the new-project road: the folder's problem-set files in
// Available, the project's choice in Selected.
#pragma once

#include <QDialog>
#include <memory>

#include "batch/dialogs/dual_list_picker.h"
#include "batch/dialogs/picker_layout.h"

class frmMain;

class frmSelect : public QDialog, public PickerControls {
    Q_OBJECT
public:
    explicit frmSelect(frmMain& main);

    QLineEdit* txtAvailable;
    QLineEdit* txtSelected;
    QPushButton* cmdBack;
    QPushButton* cmdNext;
    DualListPicker* picker;

    void cmdNext_Click();
    void cmdBack_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmMain& main_;
};
