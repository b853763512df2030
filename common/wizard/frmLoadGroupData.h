// The dialog in which the user gives the number of groups of a pooled
// cross-section series; all groups are of the same size.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

class frmLoadGroupData : public QDialog {
    Q_OBJECT
public:
    explicit frmLoadGroupData(QWidget* parent = nullptr);

    QLineEdit* txtGroupData = nullptr;
    QPushButton* cmdYes = nullptr;
    QPushButton* cmdNo = nullptr;

    void cmdYes_Click();
    void cmdNo_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
