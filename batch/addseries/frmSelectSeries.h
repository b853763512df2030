// The generated-series file pickers of the Add Generated Series road:
// frmSelectSeries picks the one problem-set file whose header the wizard
// uses; frmSelAdjSeries picks the files to extend and runs the generator
// over them; frmAdjSeries (in its own file) keeps or restores them.
#pragma once

#include <QDialog>

#include "batch/dialogs/picker_layout.h"

class DualListPicker;
class frmAdjSeries;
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

class frmSelAdjSeries : public QDialog, public PickerControls {
    Q_OBJECT
public:
    frmSelAdjSeries(QWidget* owner, frmWizard2& wizard, frmAdjSeries& adjusted, const QString& inputPath);

    QPushButton* cmdCancel;
    QPushButton* cmdNext;
    DualListPicker* picker;
    QString report;  // the text of the last run's files that were not adjusted in full

    void cmdNext_Click();

private:
    frmWizard2& wizard_;
    frmAdjSeries& adjusted_;
    QString inputPath_;
};

// The generator's message file as the report shows it: each comma- or
// line-separated field (quotes keep their commas) followed by two line breaks.
QString messageFileReport(const QString& path);
