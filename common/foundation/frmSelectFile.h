// The developer dialog that chooses which trigger files lie in the
// application folder before the next run: it offers the catalogue's
// entries, and OK creates the chosen trigger files (asking the value of a
// value switch) and deletes those of every entry left unchosen.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

class frmSelectFile : public QDialog {
    Q_OBJECT
public:
    // `inputSeriesHeaders` gives the headers of the historical data grid's
    // input-series columns (columns 2 to the last), as shown.
    explicit frmSelectFile(std::function<QStringList()> inputSeriesHeaders, QWidget* parent = nullptr);

    // Opens the dialog modally when the catalogue exists.
    static void Open(std::function<QStringList()> inputSeriesHeaders, QWidget* parent = nullptr);

    QLabel* lblAvailable;
    QLabel* lblSelected;
    QListWidget* List1;  // Available
    QListWidget* List2;  // Selected
    QPushButton* cmdSelectAll;
    QPushButton* cmdSelect;
    QPushButton* cmdRemove;
    QPushButton* cmdRemoveAll;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // Fills "Available" from the catalogue and clears the exit flag; an
    // unreadable catalogue shows the standard error box and sets the flag.
    void Form_Load();
    void cmdSelectAll_Click();
    void cmdSelect_Click();
    void cmdRemove_Click();
    void cmdRemoveAll_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void List1_DblClick();
    void List2_DblClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void confirmChoice();
    void writeSeriesList();

    std::function<QStringList()> inputSeriesHeaders_;
};
