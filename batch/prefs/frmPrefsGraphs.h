// The "User Preferences" window: decimal places, which graph images a run
// draws, and forecast graphs without limits.
#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmPrefsGraphs : public QDialog {
    Q_OBJECT
public:
    explicit frmPrefsGraphs(QWidget* parent = nullptr);

    QLineEdit* txtPref1;
    std::array<QRadioButton*, 3> optSelect{};  // All Graphs, No Graphs, Select Graphs
    QCheckBox* chkact;
    QCheckBox* chkactclen;
    QCheckBox* chkactfit;
    QCheckBox* chkactfore;
    QCheckBox* chkactfitfore;
    QCheckBox* chkactres;
    QCheckBox* chkfitfore;
    QCheckBox* chkfore;
    QCheckBox* chkres;
    QCheckBox* chkNoLimits;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void Form_Load();
    void optSelect_Click(int index);
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The nine graph boxes with their labels, in the window's order.
    std::array<QCheckBox*, 9> graphBoxes() const;
    std::array<QLabel*, 9> labels_{};
};
