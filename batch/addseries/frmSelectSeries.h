// The first picker of the Add Generated Series road: the one problem-set
// file whose header the wizard uses. Its Next checks the file's seasonality
// and shows the wizard.
#pragma once

#include <QDialog>

#include "batch/dialogs/picker_layout.h"

class frmWizard2;

class frmSelectSeries : public QDialog, public PickerControls {
    Q_OBJECT
public:
    frmSelectSeries(QWidget* owner, frmWizard2& wizard, const QString& inputPath);

    QPushButton* cmdCancel;
    QPushButton* cmdNext;

    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdNext_Click();
    void cmdCancel_Click();

private:
    frmWizard2& wizard_;
    QString inputPath_;
};
