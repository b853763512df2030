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

    // The series names the slide shows walk after the parent: each chosen
    // child's name less its extension, or its a-priori replacement's.
    QStringList childStems() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void status(const QString& step);
    void end(const QString& message);
    void runAndClose(const QString& inDirectory, const QStringList& chosen, const aggregation::ChildHeader& header);
    QStringList chooseReplacements();
    void showRunErrors();

    frmMain& main_;
    QStringList replacements_;  // per chosen child: the replacement's file name, or empty
};
