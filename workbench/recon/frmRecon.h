// "Reconcile Forecasts": a parent forecast table and the children chosen
// from its folder, reconciled one way or the other.
#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmRecon : public QDialog {
    Q_OBJECT
public:
    explicit frmRecon(QWidget* parent = nullptr);
    ~frmRecon() override;

    QLineEdit* txtParent;
    QListWidget *lstChildFiles, *lstSelFiles;
    QLabel* lblCount;
    std::array<QRadioButton*, 2> optP2C{};  // Parent to Children, Children to Parent
    QPushButton *Command2, *btnSel, *btnDelSel, *btnRun, *btnCancel;

    void Command2_Click();
    void ParentToChildren();
    void ChildrenToParent();

private:
    void move(QListWidget& from, QListWidget& to);
    QStringList children() const;
    QString savedFolder_, folder_;
};
