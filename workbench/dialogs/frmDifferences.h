// The differencing window: the first series chosen in the "Plot Historical
// Values" window, differenced by up to three operators of chosen back-order
// powers ("1, 12": a change over one period, then over twelve). OK checks
// the powers, leaves row 0 and the series after each operator in dPlotWork
// and hides the window; Cancel marks the choice cancelled and closes it.
// The opener unloads it.
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;
class UpDown;

class frmDifferences : public QDialog {
    Q_OBJECT
public:
    // `grid` is the historical data grid.
    explicit frmDifferences(SpreadGrid& grid, QWidget* parent = nullptr);

    QLabel *Label3, *Label4;
    QLineEdit *txtOperators, *txtBackOrderPowers;
    UpDown* udOperators;
    QPushButton *SSCommand1, *SSCommand2;  // OK, Cancel

    // The powers as parsed by the last check, one digit string per operator.
    QString sBackOrderPowers[4];

    // The fields as every showing starts them: one operator, no powers.
    void Form_Activate();
    void udOperators_Change();
    void SSCommand1_Click();
    void SSCommand2_Click();

    // The number of operators and the sum of their powers at the last OK: the
    // first position of the last row of dPlotWork that holds a value.
    int operators() const;
    int firstDifference() const;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Checks the fields; sets bExit when the input is refused.
    void ValidateInput();
    void difference();

    SpreadGrid& grid_;
};
