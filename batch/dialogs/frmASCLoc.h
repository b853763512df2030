// The folder page of the new-project road: the folder of the problem-set
// files and the files found there.
#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class frmMain;

class frmASCLoc : public QDialog {
    Q_OBJECT
public:
    explicit frmASCLoc(frmMain& main);

    QLineEdit* dirInput;     // the chosen folder
    QPushButton* cmdBrowse;
    QListWidget* filASC;     // the folder's problem-set files
    QPushButton* cmdNext;
    QPushButton* cmdCancel;

    // Shows `folder` and lists its files named *.asc in any letter case.
    void setFolder(const QString& folder);
    void cmdNext_Click();
    void cmdCancel_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmMain& main_;
};
