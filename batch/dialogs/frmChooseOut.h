// The output-folder page of the new-project road: the folder the runs write
// to, and Save, which writes the new project file.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class frmMain;

class frmChooseOut : public QDialog {
    Q_OBJECT
public:
    explicit frmChooseOut(frmMain& main);

    QLineEdit* dirOutput;
    QPushButton* cmdBrowse;
    QPushButton* cmdBack;
    QPushButton* cmdSave;

    void setFolder(const QString& folder);
    void cmdBack_Click();
    void cmdSave_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmMain& main_;
};

// Asks where to save the open project and writes it there; false when the
// person cancels, declines to overwrite, or the file cannot be written.
bool SaveBatchFile(frmMain& main);
