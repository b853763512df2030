/*
 * Creates the labels, lists, buttons and check boxes of a file picker and arranges them in a
 * caller's three-column grid. makePickerControls calls createPickerControls for the widgets and
 * adds only the placement; both return plain pointers, while the owner widget, as Qt parent,
 * deletes the controls.
 */
#include "batch/dialogs/picker_layout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

PickerControls createPickerControls(QWidget& owner) {
    PickerControls c{};
    c.Label1 = new QLabel(
        QStringLiteral("Select which files you'd like to run.  To select more than one, hold down Ctrl while clicking."), &owner);
    c.Label1->setWordWrap(true);
    c.Label2 = new QLabel(QStringLiteral("Available:"), &owner);
    c.Label3 = new QLabel(QStringLiteral("Selected:"), &owner);
    c.lstRoster = new QListWidget(&owner);
    c.lstChosen = new QListWidget(&owner);
    c.cmdAdd = new QPushButton(QStringLiteral("Add ---->"), &owner);
    c.cmdRemove = new QPushButton(QStringLiteral("<---- Remove"), &owner);
    c.chkAddAll = new QCheckBox(QStringLiteral("Select All"), &owner);
    c.chkRemoveAll = new QCheckBox(QStringLiteral("Select All"), &owner);
    return c;
}

PickerControls makePickerControls(QWidget& owner, QGridLayout& grid, QLineEdit* rosterCount, QLineEdit* chosenCount) {
    const PickerControls c = createPickerControls(owner);

    // Puts a label and, when given, its count box in one row. A null count leaves the label alone.
    auto heading = [&owner](QLabel* label, QLineEdit* count) {
        auto* row = new QHBoxLayout;
        row->addWidget(label);
        if (count) {
            // The box may have been made elsewhere; it must be a child of the same window as the
            // rest. It is read-only since it only displays a count.
            count->setParent(&owner);
            count->setReadOnly(true);
            count->setFixedWidth(60);
            row->addWidget(count);
        }
        // Takes up the spare width, so that the count box stays next to its label.
        row->addStretch();
        return row;
    };
    // The instruction spans all three columns; the rows below use column 0 for the available
    // files, 1 for the buttons and 2 for the selected ones.
    grid.addWidget(c.Label1, 0, 0, 1, 3);
    grid.addLayout(heading(c.Label2, rosterCount), 1, 0);
    grid.addLayout(heading(c.Label3, chosenCount), 1, 2);
    grid.addWidget(c.lstRoster, 2, 0);
    auto* column = new QVBoxLayout;
    // Together with the stretch at the end, this keeps the buttons centred beside the lists at any
    // height.
    column->addStretch();
    column->addWidget(c.cmdAdd);
    column->addWidget(c.chkAddAll);
    column->addSpacing(40);
    column->addWidget(c.cmdRemove);
    column->addWidget(c.chkRemoveAll);
    column->addStretch();
    grid.addLayout(column, 2, 1);
    grid.addWidget(c.lstChosen, 2, 2);
    return c;
}
