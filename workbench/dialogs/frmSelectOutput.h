// "Select Series To Be Processed As Output Series": a stochastic input
// series changes places with the output series in the historical and
// retained grids until the Series menu restores the original.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class frmtamberly;

class frmSelectOutput : public QDialog {
    Q_OBJECT
public:
    // Offers `candidates` (the caller's list of visible input series of data type 0).
    frmSelectOutput(frmtamberly& window, const QStringList& candidates);

    QLabel* lblSelectOutput;
    QComboBox* cboSelectOutputSeries;  // the candidates only: a name typed in would find no column
    QPushButton *Command1, *Command2;  // OK, Cancel

    void Command1_Click();
    void Command2_Click();

private:
    frmtamberly& window_;
};
