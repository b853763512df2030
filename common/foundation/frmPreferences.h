// The preferences window: the number of decimal places of the grids.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class frmPreferences : public QDialog {
    Q_OBJECT
public:
    // `problemSetShown` tells whether the main window shows a problem set
    // (its tab strip is visible): the new value then needs a reopen.
    explicit frmPreferences(std::function<bool()> problemSetShown, QWidget* parent = nullptr);

    QLabel* lblPref1;
    QLineEdit* txtPref1;
    QPushButton* cmdPref1;  // OK
    QPushButton* cmdPref2;  // Cancel

    void Form_Load();
    void txtPref1_Click();
    void cmdPref1_Click();
    void cmdPref2_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool()> problemSetShown_;
};
