// The small window that tells that something was created, with a box to
// stop it from showing again.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class frmConfirm : public QDialog {
    Q_OBJECT
public:
    explicit frmConfirm(QWidget* parent = nullptr);

    // The topic of the confirmation text; set before Form_Load.
    void SetFormName(const QString& sData) { topic_ = sData; }
    void Form_Load();

    void chkDontShowAgain_Click();
    void cmdOK_Click() { accept(); }

    QLabel* Image1 = nullptr;
    QLabel* lblConfirm = nullptr;
    QCheckBox* chkDontShowAgain = nullptr;
    QPushButton* cmdOK = nullptr;

private:
    QString topic_;
};
