/*
 * Lets the user sort the names of the stock list into one output series and a set of input series.
 * While the window is open, just the texts move between the two list boxes and the output box; the
 * shared lists of stockSeries stay as they are until OK, which moves the chosen entries out of the
 * stock list. The caller fills the stock list and runs Form_Load before the window is of use.
 * After each move setbuttons works out again which buttons make sense.
 */
#include "common/import/frmStockSeriesSelection.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/vxmain.h"
#include "common/import/colSeries.h"

namespace {

QListWidget* seriesList() {
    auto* list = new QListWidget;
    // Sorting puts an item taken back into its alphabetical place, whatever the order in which it
    // was moved.
    list->setSortingEnabled(true);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    return list;
}

// The text of row `row`, taken out of the list (a taken item is the caller's to delete).
QString takeText(QListWidget* list, int row) {
    // takeItem gives up the list's ownership, so the unique_ptr deletes the item once its text is
    // copied. A row that does not exist gives an empty text.
    const std::unique_ptr<QListWidgetItem> item(list->takeItem(row));
    return item ? item->text() : QString();
}

// Moves the items of `from` (all, or only the selected) to `to`, last first.
void moveItems(QListWidget* from, QListWidget* to, bool all) {
    // Runs from the end because taking an item shifts the rows behind it: taking row 1 makes row 2
    // the new row 1, which a forward loop would skip.
    for (int i = from->count() - 1; i >= 0; --i)
        if (all || from->item(i)->isSelected()) to->addItem(takeText(from, i));
}

int selectedCount(const QListWidget* list) { return static_cast<int>(list->selectedItems().size()); }

}  // namespace

frmStockSeriesSelection::frmStockSeriesSelection(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Stock Series Selection"));
    // These hints leave the title bar without a close button, so the window is left through its
    // own buttons or the keyboard.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    lstAvailableSeries = seriesList();
    lstInputSeries = seriesList();
    txtOutputSeries = new QLineEdit;
    txtOutputSeries->setReadOnly(true);
    const char* const captions[] = {">", "<", ">", "<", ">>", "<<"};
    for (int i = 0; i < 6; ++i) {
        Command1[i] = new QPushButton(QLatin1String(captions[i]));
        // The index ties each button to its case in Command1_Click: 0 and 1 serve the output box,
        // 2 to 5 the input list.
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    Command3 = new QPushButton(QStringLiteral("OK"));
    Command2 = new QPushButton(QStringLiteral("Cancel"));
    connect(Command3, &QPushButton::clicked, this, &frmStockSeriesSelection::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &frmStockSeriesSelection::Command2_Click);
    connect(lstAvailableSeries, &QListWidget::itemClicked, this, &frmStockSeriesSelection::setbuttons);
    connect(lstInputSeries, &QListWidget::itemClicked, this, &frmStockSeriesSelection::setbuttons);
    connect(lstAvailableSeries, &QListWidget::itemDoubleClicked, this,
            &frmStockSeriesSelection::lstAvailableSeries_DblClick);
    connect(lstInputSeries, &QListWidget::itemDoubleClicked, this, &frmStockSeriesSelection::lstInputSeries_DblClick);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Available Series:")), 0, 0);
    grid->addWidget(lstAvailableSeries, 1, 0, 6, 1);
    grid->addWidget(new QLabel(QStringLiteral("Output Series:")), 0, 2);
    grid->addWidget(Command1[0], 1, 1);
    grid->addWidget(Command1[1], 2, 1);
    grid->addWidget(txtOutputSeries, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Input Series:")), 3, 2);
    grid->addWidget(Command1[2], 4, 1);
    grid->addWidget(Command1[3], 5, 1);
    grid->addWidget(Command1[4], 6, 1);
    grid->addWidget(Command1[5], 7, 1);
    grid->addWidget(lstInputSeries, 4, 2, 4, 1);
    grid->addWidget(Command3, 8, 1);
    grid->addWidget(Command2, 8, 2);
    resize(400, 271);
}

void frmStockSeriesSelection::Form_Load() {
    const colSeries& stock = stockSeries().colStockSeries;
    // Item counts from 1. The Date column is not offered, so it stays in the stock list after OK.
    for (int i = 1; i <= stock.count(); ++i)
        if (stock.Item(i)->seriesname != QLatin1String("Date")) lstAvailableSeries->addItem(stock.Item(i)->seriesname);
    setbuttons();
}

void frmStockSeriesSelection::Command1_Click(int Index) {
    switch (Index) {
        case 0:
            // setbuttons enables this button for exactly one selected item and an empty output
            // box, so the loop moves one name and overwrites none.
            for (int i = lstAvailableSeries->count() - 1; i >= 0; --i)
                if (lstAvailableSeries->item(i)->isSelected())
                    txtOutputSeries->setText(takeText(lstAvailableSeries, i));
            break;
        case 1:
            // Relies on setbuttons keeping the button off while the box is empty; otherwise a
            // blank item would enter the list.
            lstAvailableSeries->addItem(txtOutputSeries->text());
            txtOutputSeries->clear();
            break;
        case 2: moveItems(lstAvailableSeries, lstInputSeries, false); break;
        case 3: moveItems(lstInputSeries, lstAvailableSeries, false); break;
        case 4: moveItems(lstAvailableSeries, lstInputSeries, true); break;
        case 5: moveItems(lstInputSeries, lstAvailableSeries, true); break;
        default: break;
    }
    lstAvailableSeries->setFocus();
    // Comes after the move, since the states depend on the new counts and selections.
    setbuttons();
}

void frmStockSeriesSelection::lstAvailableSeries_DblClick() {
    // The first name goes to the output box when that is empty; later ones go to the input list.
    if (selectedCount(lstAvailableSeries) == 1) {
        if (txtOutputSeries->text().isEmpty())
            txtOutputSeries->setText(takeText(lstAvailableSeries, lstAvailableSeries->currentRow()));
        else
            moveItems(lstAvailableSeries, lstInputSeries, false);
    }
    setbuttons();
}

void frmStockSeriesSelection::lstInputSeries_DblClick() { Command1_Click(3); }

void frmStockSeriesSelection::setbuttons() {
    // Starts from all off and then sets each button by its own condition.
    for (QPushButton* button : Command1) button->setEnabled(false);
    const bool noOutput = txtOutputSeries->text().trimmed().isEmpty();
    Command1[0]->setEnabled(noOutput && selectedCount(lstAvailableSeries) == 1);
    Command1[1]->setEnabled(!noOutput);
    Command1[2]->setEnabled(selectedCount(lstAvailableSeries) > 0);
    Command1[3]->setEnabled(selectedCount(lstInputSeries) > 0);
    Command1[4]->setEnabled(lstAvailableSeries->count() > 0);
    Command1[5]->setEnabled(lstInputSeries->count() > 0);
}

void frmStockSeriesSelection::Command3_Click() {
    // The check stands before any change to the shared lists, so a refused OK leaves them
    // untouched.
    if (txtOutputSeries->text().isEmpty()) {
        cMsgBox box;
        box.Display(QStringLiteral("You must select an output series!\r\n"));
        lstAvailableSeries->setFocus();
        return;
    }
    StockSeriesLists& lists = stockSeries();
    const QString output = txtOutputSeries->text();
    // Remove looks the entry up by key while the boxes hold series names, so the stock list must
    // be keyed by name. With another key Remove gives nullptr and an empty entry would be added.
    lists.colOutputSeries.AddClass(lists.colStockSeries.Remove(output), output);
    // Walks backwards, so inputs shown as A, B, C are added to colInputSeries as C, B, A.
    for (int i = lstInputSeries->count() - 1; i >= 0; --i) {
        const QString name = lstInputSeries->item(i)->text();
        lists.colInputSeries.AddClass(lists.colStockSeries.Remove(name), name);
    }
    accept();
}

void frmStockSeriesSelection::Command2_Click() {
    // Tells the code that opened the window that the user gave up; the shared lists have not been
    // changed by then.
    vxmain().bExit = true;
    reject();
}
