// The developer's autocorrelation window (Test > ACF Graph): the
// autocorrelations of the output series' residuals from its .ACF file, as
// bars by lag, with the two confidence bounds as lines over them.
#pragma once

#include <QDialog>

class GraphControl;
class QPushButton;
class SpreadGrid;

class frmACF : public QDialog {
    Q_OBJECT
public:
    // `grid` is the historical data grid: its first column names the output.
    explicit frmACF(SpreadGrid& grid, QWidget* parent = nullptr);

    GraphControl* Graph1;
    QPushButton *Command1, *Command2;  // draw, close

    // Draws the graph anew from the file.
    void Command1_Click();

private:
    SpreadGrid& grid_;
};
