// "Select Existing Model": the person picks one of the stored model files
// the caller put into the list; OK leaves the dialog hidden for the caller.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

class frmSelectModel : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectModel(QWidget* owner = nullptr);

    QComboBox* Combo1;                 // sorted; filled by the caller
    QPushButton *Command1, *Command2;  // OK, Cancel

    // The chosen file becomes the pending model file, in the application folder.
    void Command1_Click();
    // Sets the exit flag and closes.
    void Command2_Click();
};
