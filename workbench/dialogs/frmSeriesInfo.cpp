/*
 * Lists the output series and the visible input series in an editable sheet and carries accepted
 * changes of name and data type back into the open set. fillSheet builds the rows, locks what may
 * not be edited and records in columns_ which historical column each input row stands for. An edit
 * first has to discard old results before Change is enabled. Change checks every input row before
 * it writes anything, then brings the future-value columns and data types into line, and last
 * renames the headers of the historical and retained grids.
 */
#include "workbench/dialogs/frmSeriesInfo.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/grid/color_value.h"
#include "workbench/controls/menu_items.h"
#include "workbench/dialogs/reminder_window.h"
#include "workbench/grids/column_keys.h"
#include "workbench/grids/generated_locks.h"
#include "workbench/grids/grid_formats.h"
#include "workbench/grids/problem_labels.h"
#include "workbench/grids/row_labels.h"
#include "workbench/main/frmtamberly.h"

namespace {

// The refusal text in rowRefusal spells this number out, so the two must change together.
constexpr int kNameLimit = 22;
const QString kDate = QStringLiteral("DATE");

// Matches whole names, case included. In fillSheet a match locks the name but leaves the data type
// open to change.
bool isSheetHoliday(const QString& name) {
    static const QStringList holidays{
        QStringLiteral("M_EASTER"),      QStringLiteral("M_NEWYEARS"),      QStringLiteral("M_STVALENTINES"),
        QStringLiteral("M_STPATRICKS"),  QStringLiteral("M_CINCODEMAYO"),   QStringLiteral("M_GOODFRIDAY"),
        QStringLiteral("M_MOTHERSDAY"),  QStringLiteral("M_MEMORIALDAY"),   QStringLiteral("M_FATHERSDAY"),
        QStringLiteral("M_JULY4TH"),     QStringLiteral("M_LABORDAY"),      QStringLiteral("M_COLUMBUSDAY"),
        QStringLiteral("M_HALLOWEEN"),   QStringLiteral("M_VETERANSDAY"),   QStringLiteral("M_PRESIDENTSDAY"),
        QStringLiteral("M_MARTINLKING"), QStringLiteral("M_THANKSGIVING"),  QStringLiteral("M_CHRISTMAS")};
    return holidays.contains(name);
}

// Only the start of the name counts, so G_BUSDAYS matches through "G_". In fillSheet such a row is
// locked from end to end.
bool isComputedName(const QString& name) {
    for (const char* prefix : {"G_", "IIL", "IIP", "IIS", "IIT"})
        if (name.startsWith(QLatin1String(prefix))) return true;
    return false;
}

QString lineEnds() { return QStringLiteral("\r\n\r\n"); }

// Names take letters, digits and "_ ( ) + -"; data types the digits 0 to 3.
bool sheetAccepts(int col, QChar c) {
    // This judges single keystrokes, so backspace has to be let through for the name column and
    // letters beyond ASCII are turned away. The finished text is checked again in rowRefusal.
    if (col == 1)
        return c == QLatin1Char('\b') || c.isDigit() || (c.isLetter() && c.unicode() < 128) ||
               QStringLiteral("()+-_").contains(c);
    if (col == 2) return c >= QLatin1Char('0') && c <= QLatin1Char('3');
    return true;
}

}  // namespace

frmSeriesInfo::frmSeriesInfo(frmtamberly& window)
    : QDialog(&window, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), window_(window) {
    setObjectName(QStringLiteral("frmSeriesInfo"));
    setWindowTitle(QStringLiteral("Series Information"));
    // The reminder is modal and runs before the sheet is built, so the user closes it before this
    // window appears. The marker name decides whether it is shown at all.
    if (!ReminderWindow::switchedOff(QStringLiteral("REMINDERSI.NRD"))) {
        ReminderWindow* reminder = ReminderWindow::seriesInfoReminder(this);
        forms::showModal(*reminder);
        delete reminder;
    }
    auto* layout = new QVBoxLayout(this);
    fpSeriesInfo = new SpreadGrid(this);
    fpSeriesInfo->setObjectName(QStringLiteral("fpSeriesInfo"));
    layout->addWidget(fpSeriesInfo);
    auto* buttons = new QHBoxLayout;
    cmdChange = new QPushButton(QStringLiteral("Change"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(cmdChange);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    cmdChange->setEnabled(false);
    // Filled before edited is connected, so writing the cells here cannot reach
    // fpSeriesInfo_Change and discard results. The resize below also needs the row count set here.
    fillSheet();
    // The height follows the rows plus the header up to 12 lines: 5 series give 120 + 30 * 6 =
    // 300, and from 11 series on it stays at 480.
    resize(640, 120 + 30 * std::min(fpSeriesInfo->MaxRows() + 1, 12));
    new ColumnKeys(*fpSeriesInfo, sheetAccepts);
    connect(fpSeriesInfo, &SpreadGrid::edited, this, &frmSeriesInfo::fpSeriesInfo_Change);
    connect(cmdChange, &QPushButton::clicked, this, &frmSeriesInfo::cmdChange_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSeriesInfo::cmdCancel_Click);
}

void frmSeriesInfo::lockRow(int row, int col1, int col2) {
    inBlock(*fpSeriesInfo, col1, row, col2, row, [this] {
        fpSeriesInfo->setLock(true);
        fpSeriesInfo->setProtect(true);
    });
}

void frmSeriesInfo::fillSheet() {
    const clSeriesProperties& p = vxmain().objSeriesProperties();
    const WorkbenchData& d = wbData();
    const SpreadGrid& grid = *window_.fpSpread1;
    SpreadGrid& sheet = *fpSeriesInfo;
    sheet.setMaxCols(5);
    // Row 1 is kept for the output series and the inputs follow from row 2, hence the loop below
    // starts at row 2.
    sheet.setMaxRows(p.NumberOfSeries());
    sheet.setColumnHidden(0, true);
    const QString headers[5] = {QStringLiteral("Series Name"), QStringLiteral("DataType"), QStringLiteral("# of HD"),
                                QStringLiteral("# of FV"), QStringLiteral("# of RD")};
    for (int c = 1; c <= 5; ++c) sheet.setCellText(c, 0, headers[c - 1]);
    if (sheet.MaxRows() >= 1)
        inBlock(sheet, 2, 1, 5, sheet.MaxRows(), [&] { sheet.setAlignment(ALIGN_CENTRE); });
    const QString observations = QString::number(p.NumberOfObservations());
    const QString retained = QString::number(p.NumberOfRetainedValues);

    int row = 2, col = 2;
    // The walk ends at the DATE column, at the last grid column or when the sheet is full. Hidden
    // series get no row, so sheet rows and grid columns can drift apart, and columns_ is needed to
    // get back from one to the other.
    for (; col <= grid.MaxCols() && row <= sheet.MaxRows(); ++col) {
        const QString name = grid.cellText(col, 0).trimmed();
        if (name == kDate) break;
        if (grid.isColumnHidden(col)) continue;
        // Data types are indexed one below the grid column: the input in column 2 has index 1.
        const int16_t type = d.iDataTypes(col - 1);
        sheet.setCellText(1, row, name);
        sheet.setCellText(2, row, QString::number(type));
        sheet.setCellText(3, row, observations);
        sheet.setCellText(4, row, type != 0 ? QString::number(p.NumberOfForecasts) : QStringLiteral("N/A"));
        sheet.setCellText(5, row, retained);
        // Retained values freeze the whole row, whatever the series. Without them only inputs of a
        // type other than 0 are locked, a holiday in its name alone and a computed series
        // throughout.
        if (p.NumberOfRetainedValues > 0)
            lockRow(row, 1, 5);
        else if (type != 0 && isSheetHoliday(name))
            lockRow(row, 1, 1);
        else if (type != 0 && isComputedName(name))
            lockRow(row, 1, 5);
        // Pushed once for each row filled, so entry i belongs to sheet row i + 2. cmdChange_Click
        // and applyFutureValueColumns both count on this.
        columns_.push_back(col);
        ++row;
    }
    if (sheet.MaxRows() >= 1) {
        sheet.setCellText(1, 1, grid.cellText(1, 0).trimmed());
        // The output's type is read at the index where the walk stopped. With inputs in columns 2
        // to 4, col ends at 5 and index 4 is read, just after the inputs' 1 to 3. The index is
        // capped at 150.
        sheet.setCellText(2, 1, QString::number(d.iDataTypes(std::min(col - 1, 150))));
        sheet.setCellText(3, 1, observations);
        sheet.setCellText(4, 1, QStringLiteral("N/A"));
        sheet.setCellText(5, 1, retained);
        lockRow(1, 1, 5);
        // The three counts are for information only and are locked in every row, including rows
        // whose name and type stay open.
        inBlock(sheet, 3, 1, 5, sheet.MaxRows(), [&] {
            sheet.setLock(true);
            sheet.setProtect(true);
        });
    }
    for (int c = 3; c <= 5; ++c) {
        sheet.setBlock(c, 0, c, 0);
        sheet.setBackColor(kColorLightGrey);
    }
    sheet.setLockBackColor(kColorLightGrey);
    sheet.setLockForeColor(kColorBlack);
    for (int c = 1; c <= 5; ++c) sheet.setColWidth(c, sheet.textWidth(c) + 4);
    sheet.setColWidth(1, 22);
}

// If the old results cannot be discarded the dialog closes as cancelled, so an edit is never
// carried into the set while results that depend on the old data remain.
void frmSeriesInfo::fpSeriesInfo_Change() {
    if (!window_.discardStaleResults(vxmain().objSeriesProperties().NumberOfForecastsReturned > 0)) {
        reject();
        return;
    }
    cmdChange->setEnabled(true);
}

// col is set before each group of tests, so on a refusal it already names the faulty cell. When
// the row passes, the string is empty and col has no meaning.
QString frmSeriesInfo::rowRefusal(int row, int& col) const {
    const QString text = fpSeriesInfo->cellText(1, row);
    const QString name = text.trimmed();
    const QString where = QStringLiteral("The name in row %1, %2, ").arg(row).arg(text);
    col = 1;
    // The length is that of the untrimmed text, so blanks around the name count towards the limit,
    // while the tests below use the trimmed name.
    if (text.size() > kNameLimit) return where + QStringLiteral("exceeds the limit of 22 characters.") + lineEnds();
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9()+\\-_]+$"));
    // The pattern needs at least one character, so an empty or blank name is refused here as well.
    if (!allowed.match(name).hasMatch())
        return where + QStringLiteral("must be made of letters, digits, \"(\", \")\", \"+\", \"-\" and \"_\".") +
               lineEnds();
    // Row 1 is included, so an input cannot take the output's name. Only sheet texts are compared,
    // which lets two series trade names in one change.
    for (int other = 1; other <= fpSeriesInfo->MaxRows(); ++other)
        if (other != row && fpSeriesInfo->cellText(1, other).trimmed() == name)
            return where + QStringLiteral("is the name of another series.") + lineEnds();
    col = 2;
    const QString type = fpSeriesInfo->cellText(2, row).trimmed();
    static const QRegularExpression oneDigit(QStringLiteral("^[0-3]$"));
    // Exactly one digit from 0 to 3 passes, so the later toInt in applyFutureValueColumns cannot
    // fail.
    if (!oneDigit.match(type).hasMatch())
        return QStringLiteral("The data type  in row %1, %2, is outside the acceptable range of 0 to 3.")
                   .arg(row)
                   .arg(fpSeriesInfo->cellText(2, row)) +
               lineEnds();
    return {};
}

// Walks the historical columns and keeps one future-value column for each input of type 1 to 3, in
// the same order. With types 1, 0, 2 and the second changed to 1, the first column is renamed, a
// new one is inserted at 2, and the third series is renamed at 3.
void frmSeriesInfo::applyFutureValueColumns() {
    clSeriesProperties& p = vxmain().objSeriesProperties();
    WorkbenchData& d = wbData();
    SpreadGrid& fv = *window_.fpFutureValues;
    const SpreadGrid& grid = *window_.fpSpread1;
    // Taken before the loop because columns added there would hide that the grid started without
    // any, which decides the row labels and the message at the end.
    const bool wasEmpty = fv.MaxCols() == 0;
    int cursor = 1;  // the future-value column of the series being looked at
    size_t sheetRow = 0;
    for (int col = 2; col <= grid.MaxCols(); ++col) {
        const QString oldName = grid.cellText(col, 0).trimmed();
        if (oldName == kDate) break;
        const int16_t oldType = d.iDataTypes(col - 1);
        // The next columns_ entry not matching this column means the series has no sheet row.
        if (sheetRow >= columns_.size() || columns_[sheetRow] != col) {
            if (oldType > 0) ++cursor;  // a hidden series keeps its column
            continue;
        }
        const int row = static_cast<int>(sheetRow++) + 2;
        const QString name = fpSeriesInfo->cellText(1, row).trimmed();
        const int16_t newType = static_cast<int16_t>(fpSeriesInfo->cellText(2, row).trimmed().toInt());
        if (oldType > 0 && newType > 0) {
            fv.setCellText(cursor++, 0, name);
        } else if (oldType > 0) {
            // The cursor stays where it is, since the next series' column moves into the place of
            // the deleted one.
            fv.setCol(cursor);
            fv.deleteColumn();
            --p.QualfiedSeries;
            // A DATE column left on its own has no values to date, so it goes too and the grid
            // counts as empty.
            if (fv.MaxCols() == 1 && fv.cellText(1, 0).trimmed() == kDate) {
                fv.setCol(1);
                fv.deleteColumn();
            }
            if (fv.MaxCols() == 0) p.NumberOfFurtureValues = 0;
        } else if (newType > 0) {
            fv.setMaxCols(fv.MaxCols() + 1);
            fv.setCol(cursor);
            fv.insertColumn();
            // A set without future values takes its number of them from the forecasts when the
            // first column is added.
            if (p.NumberOfFurtureValues == 0) p.NumberOfFurtureValues = p.NumberOfForecasts;
            fv.setMaxRows(p.NumberOfForecasts);
            ++p.QualfiedSeries;
            fv.setCellText(cursor, 0, name);
            // Each new cell starts at 0, so the column has a number in every row until the user
            // supplies the real values.
            for (int r = 1; r <= fv.MaxRows(); ++r) fv.setCellText(cursor, r, QStringLiteral("0"));
            if (fv.MaxRows() >= 1)
                formatNumberBlock(fv, cursor, 1, cursor, fv.MaxRows(), vxmain().iDecimals, wbData().dMaxCellValue);
            fv.setColWidth(cursor, fv.textWidth(cursor) + 4);
            ++cursor;
        }
        // Written last because the branches above compare the old type with the new one.
        d.iDataTypes(col - 1) = newType;
    }
    // New rows of a grid that had none are labelled by their periods.
    if (wasEmpty && fv.MaxCols() > 0) {
        // Future rows continue the numbering of the observations: after 48 of them, row 1 gets the
        // label of period 49.
        const LabelCalendar calendar = setCalendar();
        for (int r = 1; r <= fv.MaxRows(); ++r)
            fv.setCellText(0, r, periodLabel(calendar, static_cast<int16_t>(p.NumberOfObservations() + r)));
        fv.setCellText(0, 0, labelColumnHeader(false));
        fv.setColWidth(0, fv.textWidth(0) + 4);
    }
    // A holiday given future values is one the program computes.
    lockGeneratedSeries(fv);
    d.DataProp(6) = p.NumberOfFurtureValues;
    if (wasEmpty && p.QualfiedSeries > 0) {
        // The dialog is hidden first so that it does not stand behind the message.
        hide();
        vxmain().objMsgBox().Display(
            QStringLiteral("You must must supply the future values for the series added to the Future Values "
                           "spreadsheet."),
            forms::vbOKOnly, QStringLiteral("FYI"));
    }
}

void frmSeriesInfo::cmdChange_Click() {
    // All rows are checked before the first write, so a refusal leaves the set unchanged and puts
    // the cursor on the faulty cell. Row 1 is skipped because it is locked.
    for (int row = 2; row <= fpSeriesInfo->MaxRows(); ++row) {
        int col = 1;
        const QString refusal = rowRefusal(row, col);
        if (refusal.isEmpty()) continue;
        vxmain().objMsgBox().Display(refusal, forms::vbOKOnly, QStringLiteral("FYI"));
        fpSeriesInfo->setCol(col);
        fpSeriesInfo->setRow(row);
        fpSeriesInfo->activateCell();
        return;
    }
    clSeriesProperties& p = vxmain().objSeriesProperties();
    // Runs before the loop below, which reads the data types this call has just updated to see
    // whether any listed input is now of type 0.
    applyFutureValueColumns();
    bool stochastic = false;
    for (size_t i = 0; i < columns_.size(); ++i) {
        const int col = columns_[i];
        const QString name = fpSeriesInfo->cellText(1, static_cast<int>(i) + 2).trimmed();
        window_.fpSpread1->setCellText(col, 0, name);
        // The retained grid is addressed with the historical column number, so both grids must
        // keep their series in the same columns.
        if (p.NumberOfRetainedValues > 0) window_.fpRetainedData->setCellText(col, 0, name);
        stochastic = stochastic || wbData().iDataTypes(col - 1) == 0;
    }
    if (stochastic) offer(window_.mnu_series_newoutput, true);
    p.Dirty = true;
    window_.ConfigureTabs();
    accept();
}

void frmSeriesInfo::cmdCancel_Click() { reject(); }
