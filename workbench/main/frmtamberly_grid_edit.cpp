// Editing the data grids: a changed value, a refused entry, the grid pop-up
// menu and its Copy and Paste.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QTableWidget>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/report_cleanup.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/message_box.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/controls/menu_items.h"
#include "workbench/grids/grid_clipboard.h"
#include "workbench/grids/grid_selection.h"
#include "workbench/main/frmtamberly.h"

namespace {

// Turns edits, refused entries, keys and right clicks on the data grids into calls on the window.
// connectGridEvents wires them up; typed values and pastes into the historical, future and
// retained grids then meet in gridValueChanged, which marks the set changed and drops results that
// no longer fit the numbers. Copy and Paste are told no grid: they look for the one holding the
// keyboard focus, so the menu and the shortcuts share one path. A stop during the reset travels
// back through vxmain().bExit.
const QString kSelectCell = QStringLiteral("You must first select a cell or column in the spreadsheet!");

// Ctrl+C and Ctrl+V on a data grid run the pop-up's Copy and Paste; a
// value grid opens no cell for a key that cannot begin a number.
class GridKeys : public QObject {
public:
    // The parent owns the filter: connectGridEvents passes the view, so Qt deletes both together.
    // window_ is a plain reference, so the window has to outlive the filter.
    GridKeys(frmtamberly& window, bool values, QObject* parent) : QObject(parent), window_(window), values_(values) {}

protected:
    // Returning true swallows the key, so neither the view nor a cell editor sees it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        // Swallowed after the call, so the view does not act on the same key again. The forecast
        // grid comes through here too, and Paste answers it with a message.
        if (key->matches(QKeySequence::Paste)) {
            window_.mnu_gridpop_paste_Click();
            return true;
        }
        if (key->matches(QKeySequence::Copy)) {
            window_.mnu_gridpop_copy_Click();
            return true;
        }
        const QString text = key->text();
        // Arrow keys carry no text and pass on, as do Ctrl and Alt combinations. Of typed
        // characters "7", "." and "-" go through, while "a" or "+" is dropped.
        if (values_ && !text.isEmpty() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const QChar c = text.front();
            if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('-')) return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    frmtamberly& window_;
    bool values_;
};

// The last column of a grid that holds a series: a date column is none.
int lastSeriesColumn(const SpreadGrid& grid) {
    // Row 0 holds the headings. With five columns and DATE over the fifth the result is 4; a grid
    // without columns gives 0 and reads no cell, because last >= 1 is tested first.
    const int last = grid.MaxCols();
    return last >= 1 && grid.cellText(last, 0).trimmed() == QStringLiteral("DATE") ? last - 1 : last;
}

}  // namespace

// To be run once, after the controls exist: the lambda connections would be added again by a
// second call, and one edit would then be handled twice.
void frmtamberly::connectGridEvents() {
    for (SpreadGrid* grid : {fpSpread1, fpFutureValues, fpRetainedData}) {
        connect(grid, &SpreadGrid::edited, this, [this, grid](int col, int row) { gridValueChanged(grid, col, row); });
        connect(grid, &SpreadGrid::entryRefused, this,
                [this](int, int, const QString& text) { gridEntryRefused(text); });
    }
    // The forecast grid joins here only: it gets Copy and the pop-up, but no edit handling and no
    // filter on typed characters.
    for (SpreadGrid* grid : {fpSpread1, fpFutureValues, fpRetainedData, fpForecast}) {
        QTableWidget* view = grid->view();
        view->installEventFilter(new GridKeys(*this, grid != fpForecast, view));
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, grid, view](const QPoint& at) {
            // The grids share one menu, so it is composed anew before each showing. The position
            // comes in viewport coordinates; mapping it from the view itself would be off by the
            // headers.
            composeGridPopup(grid);
            mnu_gridpop->popup(view->viewport()->mapToGlobal(at));
        });
    }
    connect(fpSpread1, &SpreadGrid::clicked, this, [this](int, int) { LoadActualsGraph(); });
    // activated fires on the person's choice only, so filling or presetting the box in code draws
    // no graph.
    connect(cboActualsGraph, &QComboBox::activated, this, [this](int) { LoadCombinedActualsGraph(); });
    connect(mnu_gridpop_copy, &QAction::triggered, this, &frmtamberly::mnu_gridpop_copy_Click);
    connect(mnu_gridpop_paste, &QAction::triggered, this, &frmtamberly::mnu_gridpop_paste_Click);
    connect(mnu_gridpop_hide, &QAction::triggered, this, &frmtamberly::mnu_gridpop_hide_Click);
    connect(mnu_gridpop_restore, &QAction::triggered, this, &frmtamberly::mnu_gridpop_restore_Click);
}

// False means the reset ended with bExit set, and the caller has to close the window. The report
// and graph files are cleaned up only after a reset that went through.
bool frmtamberly::discardStaleResults(bool resultsShown) {
    if (!resultsShown) return true;
    MainModule& m = vxmain();
    ResetForecastRun();
    if (m.bExit) return false;
    CleanupReports(m.colReportFiles);
    CleanupReports(m.colGraphFiles);
    return true;
}

void frmtamberly::gridValueChanged(SpreadGrid* grid, int col, int row) {
    clSeriesProperties& p = vxmain().objSeriesProperties();
    p.Dirty = true;
    if (grid == fpSpread1) {
        // The edited cell keeps the numbers' alignment.
        grid->setBlockMode(false);
        grid->setCol(col);
        grid->setRow(row);
        grid->setAlignment(ALIGN_RIGHT);
    }
    // The historical grid tests the horizon asked for, the others the
    // forecasts a run returned.
    const bool stale = grid == fpSpread1 ? p.NumberOfForecasts > 0 : p.NumberOfForecastsReturned > 0;
    // Dirty is already true at this point, so closeEvent meets the set as changed. The return
    // keeps the graph from being drawn after the close.
    if (!discardStaleResults(stale)) {
        close();
        return;
    }
    if (grid == fpSpread1 && col == 1) LoadActualsGraph();
}

// Format 'f' with no decimals writes a limit of 1000000 in full, where the default would give
// 1e+06. Both arguments go in one call, so a "%2" typed by the person is not itself replaced.
void frmtamberly::gridEntryRefused(const QString& text) {
    DisplayMsg(QStringLiteral("\"%1\" is not a number from -%2 to %2. The cell keeps its value.")
                   .arg(text.trimmed(), QString::number(wbData().dMaxCellValue, 'f', 0)));
}

void frmtamberly::composeGridPopup(SpreadGrid* grid) {
    offer(mnu_gridpop_copy, true);
    mnu_gridpop_paste->setVisible(grid != fpForecast);
    mnu_gridpop_paste->setEnabled(grid != fpForecast);
    if (grid == fpRetainedData) return;  // its items as the last right click left them
    mnu_gridpop_hide->setVisible(false);
    mnu_gridpop_restore->setVisible(false);
    if (grid != fpSpread1) return;
    const int series = vxmain().objSeriesProperties().NumberOfSeries();
    // Hide is for input series, which start at column 2. A selection of column 1 alone finds
    // nothing from 2 upwards; columns 1 and 3 find 3 and offer the item.
    if (series > 1 && grid->isVisible() && grid->currentCol() != 1) {
        const std::set<int> chosen = selectedColumns(*grid);
        const bool input = chosen.lower_bound(2) != chosen.end();
        if (input) offer(mnu_gridpop_hide, true);
    }
    // One hidden column is enough to offer Restore. The walk ends at DATE, so a hidden date column
    // does not count.
    for (int col = 2; col <= grid->MaxCols(); ++col) {
        if (grid->cellText(col, 0).trimmed() == QStringLiteral("DATE")) break;
        if (grid->isColumnHidden(col)) {
            offer(mnu_gridpop_restore, true);
            break;
        }
    }
}

// The focus usually sits in the table inside a grid or in an open cell editor, hence the ancestor
// test. Null means that no data grid has the focus.
SpreadGrid* frmtamberly::focusedDataGrid() const {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus) return nullptr;
    for (SpreadGrid* grid : {fpSpread1, fpFutureValues, fpRetainedData, fpForecast, fpSpecifiedValues, fpWhatIfValues,
                             fpWIForecasts})
        if (grid && (grid == focus || grid->isAncestorOf(focus))) return grid;
    return nullptr;
}

void frmtamberly::mnu_gridpop_copy_Click() {
    const SpreadGrid* grid = focusedDataGrid();
    int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    if (!grid || !selectionBlock(*grid, c1, r1, c2, r2)) {
        vxmain().objMsgBox().Display(kSelectCell, forms::vbOKOnly, QStringLiteral("Nothing to Copy"));
        return;
    }
    QApplication::clipboard()->setText(blockText(*grid, c1, r1, c2, r2));
}

void frmtamberly::mnu_gridpop_paste_Click() {
    SpreadGrid* grid = focusedDataGrid();
    int col = 0, row = 0;
    // Result grids take no values.
    if (!grid || grid == fpForecast || grid == fpWIForecasts || !pasteAnchor(*grid, col, row)) {
        vxmain().objMsgBox().Display(kSelectCell, forms::vbOKOnly, QStringLiteral("Can't Paste"));
        return;
    }
    const std::vector<QStringList> rows = clipboardRows(QApplication::clipboard()->text());
    // The whole block is judged before pasteRows runs, so a refused paste never gets as far as
    // writing. The column limit passed in leaves out a closing DATE column.
    const QString refusal = pasteRefusal(*grid, rows, col, row, lastSeriesColumn(*grid), wbData().dMaxCellValue);
    if (!refusal.isEmpty()) {
        vxmain().objMsgBox().Display(refusal, forms::vbOKOnly, QStringLiteral("Can't Paste"));
        return;
    }
    // The block is reported as one change at its anchor cell, so twenty pasted rows cause one
    // reset. That call may close the window, which is why bExit is looked at before the graph is
    // drawn again.
    pasteRows(*grid, rows, col, row);
    // Pasted values change the set as typed ones do.
    if (grid == fpSpread1 || grid == fpFutureValues || grid == fpRetainedData) gridValueChanged(grid, col, row);
    // A paste redraws the quick graph whichever column it went to.
    if (grid == fpSpread1 && col != 1 && !vxmain().bExit) LoadActualsGraph();
}
