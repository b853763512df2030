// The controls both file pickers share, laid out as they stand: the
// instruction on top, Available at the left, the move column between, and
// Selected at the right.
#pragma once

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

struct PickerControls {
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QListWidget* lstRoster;
    QListWidget* lstChosen;
    QPushButton* cmdAdd;
    QPushButton* cmdRemove;
    QCheckBox* chkAddAll;
    QCheckBox* chkRemoveAll;
};

// Creates the controls in `owner`; the caller places them.
PickerControls createPickerControls(QWidget& owner);

// Creates the controls in `owner` and places them in `grid`; the count boxes
// stand beside the list headings when given.
PickerControls makePickerControls(QWidget& owner, QGridLayout& grid, QLineEdit* rosterCount = nullptr,
                                  QLineEdit* chosenCount = nullptr);
