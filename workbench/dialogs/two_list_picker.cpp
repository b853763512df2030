/*
 * Fills the left list from the grid's headers and lets the user carry names to the right list and
 * back. Buttons and double-clicks both go through moveHighlighted, after which followSelection
 * brings the buttons in line with what List2 holds. The constructor connects no handler to the
 * action button or the all-at-once button. Cancel is signalled through the shared exit flag as
 * well as the dialog's result.
 */
#include "workbench/dialogs/two_list_picker.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "common/controls/twips.h"
#include "common/foundation/cMsgBox.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/message_box.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/controls/list_moves.h"

namespace {

void optionError(const QString& text) {
    vxmain().objMsgBox().Display(text, forms::vbOKOnly, QStringLiteral("Option Error"));
}

int highlighted(const QListWidget& list) { return static_cast<int>(list.selectedItems().size()); }

}  // namespace

// CustomizeWindowHint switches off the default title-bar buttons, so the window shows its title
// without a close box.
TwoListPicker::TwoListPicker(SpreadGrid& grid, int series, const QString& caption, const QString& actionCaption,
                             const QString& allCaption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      grid_(grid) {
    setWindowTitle(caption);
    setFixedSize(twips::toPixels(6255), twips::toPixels(3765));
    lblAvailable = new QLabel(QStringLiteral("Available"), this);
    twips::place(*lblAvailable, 240, 120, 2295, 255);
    lblSelected = new QLabel(QStringLiteral("Selected"), this);
    twips::place(*lblSelected, 3720, 120, 2295, 255);
    List1 = new QListWidget(this);
    List2 = new QListWidget(this);
    for (QListWidget* list : {List1, List2}) {
        // Both lists sort themselves, so a name that is moved back returns to its alphabetical
        // place.
        list->setSortingEnabled(true);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    twips::place(*List1, 240, 420, 2295, 3000);
    twips::place(*List2, 3720, 420, 2295, 3000);
    Command4 = new QPushButton(QStringLiteral(">"), this);
    Command3 = new QPushButton(QStringLiteral("<"), this);
    Command1 = new QPushButton(actionCaption, this);
    Command5 = new QPushButton(allCaption, this);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    twips::place(*Command5, 2685, 840, 885, 375);

    // The load rule: every visible input series up to the date column.
    for (int col = 2; col <= grid.MaxCols(); ++col) {
        const QString name = grid.cellText(col, 0).trimmed();
        // The date column ends the loading, so columns to its right are not offered even when
        // visible. Without such a header the loop runs to the last column.
        if (name == QStringLiteral("DATE")) break;
        if (!grid.isColumnHidden(col)) List1->addItem(name);
    }
    const bool all = series > 2;
    Command5->setVisible(all);
    Command5->setEnabled(all);
    // `all` picks the row of positions, in twips. With 2 series the stack starts at 1200; with 3
    // it starts at 1380, clear of the all-at-once button, which ends at 840 + 375 = 1215.
    const double tops[2][4] = {{1200, 1725, 2220, 2715}, {1380, 1875, 2385, 2880}};
    QPushButton* stacked[4] = {Command4, Command3, Command1, Command2};
    for (int i = 0; i < 4; ++i) twips::place(*stacked[i], 2685, tops[all][i], 885, 375);
    Command3->setEnabled(false);
    Command1->setEnabled(false);
    // The flag is shared by the whole program, so a value left by an earlier dialog is cleared
    // before this one is used.
    vxmain().bExit = false;

    connect(Command4, &QPushButton::clicked, this, &TwoListPicker::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &TwoListPicker::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &TwoListPicker::Command2_Click);
    // A double-click moves whatever is highlighted, as the button does, but ignores the result and
    // so shows no message.
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] {
        moveHighlighted(*List1, *List2);
        followSelection();
    });
    connect(List2, &QListWidget::itemDoubleClicked, this, [this] {
        moveHighlighted(*List2, *List1);
        followSelection();
    });
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
        Command4->setText(highlighted(*List1) >= 2 ? QStringLiteral(">>") : QStringLiteral(">"));
        followSelection();
    });
    connect(List2, &QListWidget::itemSelectionChanged, this, [this] {
        Command3->setText(highlighted(*List2) >= 2 ? QStringLiteral("<<") : QStringLiteral("<"));
        followSelection();
    });
}

// Both buttons depend on List2 having entries, not on a highlight there. Pressing "<" with nothing
// highlighted is therefore possible and is answered by the message in Command3_Click.
void TwoListPicker::followSelection() {
    Command3->setEnabled(List2->count() > 0);
    Command1->setEnabled(List2->count() > 0);
}

void TwoListPicker::Command4_Click() {
    // False means that nothing was moved; the user is told and the buttons stay as they were.
    if (!moveHighlighted(*List1, *List2)) {
        optionError(QStringLiteral(
            "You must highlight one of the available series before you press the \"Select\" button!"));
        return;
    }
    Command4->setText(highlighted(*List1) >= 2 ? QStringLiteral(">>") : QStringLiteral(">"));
    followSelection();
}

void TwoListPicker::Command3_Click() {
    if (!moveHighlighted(*List2, *List1)) {
        optionError(QStringLiteral(
            "You must highlight one of the selected series before you press the \"Remove\" button!"));
        return;
    }
    Command3->setText(List2->count() >= 2 ? QStringLiteral("<<") : QStringLiteral("<"));
    followSelection();
}

void TwoListPicker::Command2_Click() {
    // Set before reject(), which emits the dialog's closing signals, so that code answering them
    // already sees the flag.
    vxmain().bExit = true;
    reject();
}

QStringList TwoListPicker::names(const QListWidget& list) {
    QStringList all;
    for (int i = 0; i < list.count(); ++i) all << list.item(i)->text();
    return all;
}
