// "Plot Forecast Values Used In Final Model": the output series of the last
// run, fixed as the first choice, and one input series whose values the
// future-values graph draws beside it, as they are or standardized. The
// window draws nothing; OK hides it and leaves the choice for the graph.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmPlotForeFV : public QDialog {
    Q_OBJECT
public:
    explicit frmPlotForeFV(QWidget* parent = nullptr);

    QLabel *Label1, *Label2;
    QLineEdit* Text1;
    QListWidget *AvailSer, *SelSer;
    QPushButton *SSCommand1, *SSCommand2, *SSCommand3, *SSCommand4;  // Select, Remove, OK, Cancel
    QRadioButton* PlotOption[2];  // 0 standardized, 1 actual values

    void AvailSer_DblClick();
    void SSCommand1_Click();
    void SelSer_DblClick();
    void SSCommand2_Click();
    void SSCommand3_Click();
    // Cancel: the choice is marked cancelled; the owner unloads the window.
    void SSCommand4_Click();

private:
    void addSelected(const QString& limitText);
    void removeSelected();
    // After every move: actual values chosen, standardized offered.
    void moved();
    void publish() const;
};
