// "Plot Historical Values": the user moves up to six series of the open
// problem set into the chosen list and picks how they are plotted. The
// window draws nothing; OK hides it and leaves the choice for the graph
// code, Cancel marks the choice cancelled and puts the graph chooser back
// on a standard graph.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class SpreadGrid;

class PlotValues : public QDialog {
    Q_OBJECT
public:
    // `grid` is the historical data grid; `chooser` the main window's graph chooser.
    PlotValues(SpreadGrid& grid, QComboBox& chooser, std::function<void()> chooserClick, QWidget* parent = nullptr);

    QLabel *Label1, *Label2;
    QLineEdit* Text1;
    QListWidget *AvailSer, *SelSer;
    QPushButton *SSCommand1, *SSCommand2, *SSCommand3, *SSCommand4;  // Select, Remove, OK, Cancel
    QRadioButton* PlotOption[3];  // 0 standardized, 1 actual values, 2 differences
    QRadioButton* Style[2];       // 0 line, 1 scatter

    // Fills the available list again from the grid and resets the options.
    void ReloadValues();
    void AvailSer_DblClick();
    void SSCommand1_Click();
    void SelSer_DblClick();
    void SSCommand2_Click();
    void PlotOption_Click();
    void SSCommand3_Click();
    void SSCommand4_Click();

private:
    void fillLists();
    // Moves the selected entries of AvailSer; `limitText` is the message at six.
    void addSelected(const QString& limitText, bool lineOnThree);
    void removeSelected();
    void applyOptionStates(bool lineOnTwo, bool lineOnThree);
    void publish() const;  // the lists and choices for the graph code
    // The first differences of chosen entry `index`, read from the grid.
    std::vector<double> LoadSelectedSeries(int index) const;

    SpreadGrid& grid_;
    QComboBox& chooser_;
    std::function<void()> chooserClick_;
};
