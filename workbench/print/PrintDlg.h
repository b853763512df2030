// The print dialog of a grid: the page range, the print options, the page
// set-up and the printer set-up; Print prints the grid on the program's printer.
#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SpreadGrid;

class PrintDlg : public QDialog {
    Q_OBJECT
public:
    explicit PrintDlg(QWidget* parent = nullptr);

    SpreadGrid* oSpreadRefObj = nullptr;  // the grid to print

    std::array<QRadioButton*, 4> Option1{};  // All, Selected Cells, Current Page, Pages
    std::array<QLineEdit*, 2> Text1{};       // the page range
    std::array<QCheckBox*, 7> Check1{};      // the print options
    QPushButton *Command1, *Command2, *Command3, *Command4;  // Setup, Print, Cancel, Printer Setup

    // Copies the dialog's choices into the grid's print settings and prints it.
    void PrintSpread();
    void Option1_Click(int index);
    void Text1_KeyUp(int index);
};

// The page set-up of a grid: orientation and margins in inches.
class pagesetup : public QDialog {
    Q_OBJECT
public:
    explicit pagesetup(SpreadGrid& grid, QWidget* parent = nullptr);

    std::array<QRadioButton*, 2> porientation{};  // Portrait, Landscape
    std::array<QLineEdit*, 4> pagemargin{};       // Left, Right, Top, Bottom
    std::array<QPushButton*, 2> Command2{};       // OK, Cancel

private:
    void ok();
    SpreadGrid& ofpSpread;
};

// Stores `grid` in the print dialog, shows it modally and unloads it; the
// pages carry `title`. Always 0.
int fPrintSheet(SpreadGrid& grid, QWidget* parent, const QString& title);
