// "ASC Files Have Been Adjusted": before the project closes, the user keeps
// the adjusted files chosen (their backup copies are dropped, so the close no
// longer puts the originals back) or puts every file back from ASCBACKUP.
#pragma once

#include <QDialog>
#include <QStringList>
#include <array>

#include "batch/dialogs/picker_layout.h"

class DualListPicker;
class QRadioButton;
class cBatchFile;

class frmAdjSeries : public QDialog, public PickerControls {
    Q_OBJECT
public:
    explicit frmAdjSeries(QWidget* owner);

    std::array<QRadioButton*, 2> Option1{};  // "Save Files", "Do Not Save Any files"
    QPushButton* cmdNext;
    DualListPicker* picker;
    const cBatchFile* project = nullptr;  // the open project whose files were adjusted

    // A file the generator extended in full, listed once.
    void addAdjusted(const QString& name);
    void Option1_Click();
    void cmdNext_Click();
    void Form_Load();  // "Save Files" chosen, both lists emptied

protected:
    void closeEvent(QCloseEvent* event) override;
};
