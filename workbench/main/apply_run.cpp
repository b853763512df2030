/*
 * Carries the calendar, the number of observations and the number of forecasts from the main
 * window into the series properties and the historic, retained and future grids. A lower
 * observation count moves rows from the end of the history into the other two grids or drops them,
 * and a higher one takes rows back or adds zeros. Removing rows at the beginning relies on the
 * calendar that calendar() stores. Steps that change the forecast count also rewrite its box, so
 * forecasts() then finds it equal to the stored count. A refused question leaves by throwing
 * ApplyRefused.
 */
#include "workbench/main/apply_run.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QLabel>
#include <QRadioButton>
#include <vector>

#include "common/controls/UpDown.h"
#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/generated_series.h"
#include "common/foundation/periods.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/grid/color_value.h"
#include "workbench/dialogs/frmChgDataType.h"
#include "workbench/dialogs/frmDelObs1.h"
#include "workbench/dialogs/frmG_Series.h"
#include "workbench/grids/generated_locks.h"
#include "workbench/grids/grid_formats.h"
#include "workbench/grids/grid_rows.h"
#include "workbench/grids/observation_dates.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"

namespace {

// The limit applies to the rows already retained plus the newly deleted ones: with 40 retained,
// deleting 12 just fits and deleting 13 does not.
constexpr int kMaxRetained = 52;
const QString kProperties = QStringLiteral("Veltrix Properties");
const QString kSeriesProperties = QStringLiteral("Veltrix Series Properties");
const QString kLineBreak = QStringLiteral("\r\n");
const QString kListFile = QStringLiteral("GENERATEDSERIES.RWF");

QString num(int value) { return QString::number(value); }

// The message box is reached by reference through vxmain, so Buttons is cleared here in case an
// earlier use left it set.
void notice(const QString& text, const QString& title = kProperties) {
    cMsgBox& box = vxmain().objMsgBox();
    box.Buttons = 0;
    box.Display(text, forms::vbOKOnly, title);
}

bool answeredYes(const QString& text, const QString& title) {
    cMsgBox& box = vxmain().objMsgBox();
    box.Display(text, forms::vbYesNo, title);
    // The answer is taken before Buttons is cleared for the next user of the box; a response other
    // than Yes counts as No.
    const bool yes = box.Response == forms::vbYes;
    box.Buttons = 0;
    return yes;
}

// Reads just the digits at the start of a box's text: "12 a" gives 12, while an empty text, "-4"
// or a number too large for an int gives 0.
int leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    int end = 0;
    while (end < t.size() && t[end].isDigit()) ++end;
    return end == 0 ? 0 : t.left(end).toInt();
}

// The last column that holds a series: a date column is none.
int lastValueColumn(const SpreadGrid& grid) {
    // A date column is left out when it is the last one: with six columns and the date in the
    // sixth the result is 5, without a date it is 6.
    const int date = dateColumnOf(grid);
    return date == grid.MaxCols() && date > 0 ? date - 1 : grid.MaxCols();
}

void formatRows(SpreadGrid& grid, int first, int last) {
    // An empty range is allowed, so callers may pass a first row just past the last one when there
    // is nothing to format.
    if (last < first) return;
    inBlock(grid, 0, first, 0, last, [&] {
        grid.setCellType(CELL_LABEL);
        grid.setAlignment(ALIGN_LEFT);
    });
    // Column 0 holds the row labels and was formatted above; a grid without a value column has no
    // number block to format.
    if (lastValueColumn(grid) >= 1)
        formatNumberBlock(grid, 1, first, lastValueColumn(grid), last, vxmain().iDecimals, wbData().dMaxCellValue);
}

// Every value cell of rows `first` to `last` holds 0; a date column is left to the labels.
void zeroFill(SpreadGrid& grid, int first, int last) {
    for (int row = first; row <= last; ++row)
        for (int col = 1; col <= lastValueColumn(grid); ++col) grid.setCellText(col, row, QStringLiteral("0"));
    formatRows(grid, first, last);
}

// Copies `count` rows from `fromRow` of the source's columns `firstCol` to
// its last into rows `toRow` onward of the future-values grid, series by
// name: a source column whose name is not the next future column's is passed over.
void copyByName(const SpreadGrid& source, int firstCol, int fromRow, int count, SpreadGrid& future, int toRow) {
    // Both grids are walked once from left to right, so the future columns must stand in the
    // source's order. With source columns A, B, C and future columns A, C, column B is passed over
    // and both others are filled. A future name that the source lacks holds j in place, and the
    // columns after it are not filled either.
    int j = 1;
    for (int col = firstCol; col <= source.MaxCols() && j <= future.MaxCols(); ++col) {
        if (source.cellText(col, 0).trimmed() != future.cellText(j, 0).trimmed()) continue;
        for (int k = 0; k < count; ++k) future.setCellText(j, toRow + k, source.cellText(col, fromRow + k));
        ++j;
    }
}

// Generated columns (the same test as their locks) continue from their
// future values; all but pulses and the date are to be added again.
bool continuedColumn(const QString& header) { return isGeneratedColumnHeader(header); }

bool listedColumn(const QString& header) {
    const QString name = header.trimmed();
    return continuedColumn(name) && name != QStringLiteral("DATE") && !name.startsWith(QStringLiteral("IIP"));
}

// At start-up main points the application path at the user's working folder, so files named here
// are written there and not in the installed folder.
QString appFile(const QString& name) { return forms::App().Path + QLatin1Char('/') + name; }

void colourOutput(SpreadGrid& history) { colourValueColumn(history, 1, kColorLightGreen); }

void fit(SpreadGrid& grid) { grid.fitColWidths(0, grid.MaxCols()); }

QString retainedNotice(int from, int to) {
    return QStringLiteral("Since the number of observations has been decreased from ") + num(from) +
           QStringLiteral(" to ") + num(to) +
           QStringLiteral(", we have added deleted observations to the beginning of the Retained Data spreadsheet.") +
           kLineBreak;
}

QString futureNotice(int from, int to, bool blanksToFill) {
    QString text = QStringLiteral("Since the number of observations has been decreased from ") + num(from) +
                   QStringLiteral(" to ") + num(to) +
                   QStringLiteral(", we have added deleted observations to the beginning of the Future Values "
                                  "spreadsheet for applicable series.");
    if (blanksToFill)
        text += QStringLiteral("  Since you have selected to perform an out-of-sample test,  you must supply future "
                               "values in the blank cells provided where insufficent values existed.");
    return text + kLineBreak;
}

}  // namespace

// The old count comes from the rows of the history grid and the new one from the spin control. The
// steps below only read them, so expressions such as old_ - count + 1 keep their meaning after
// rows have been removed. A further change needs a new object.
ApplyRun::ApplyRun(frmtamberly& window)
    : w_(window), p_(vxmain().objSeriesProperties()), d_(wbData()), old_(window.fpSpread1->MaxRows()),
      new_(window.udObservations->Value()) {}

void ApplyRun::selectTab(const QString& caption) {
    // Enabled before it is selected, because the set may have had no rows of this kind until now.
    w_.tabManager->EnableTab(caption, true);
    QString tab = caption;
    w_.tabManager->selectTab(tab);
}

// Sets the spin control and the text box together, because forecasts() compares the text with the
// stored count but takes the new count from the control.
void ApplyRun::showForecasts(int value) {
    w_.udForecasts->setValue(value);
    w_.txtForecasts->setText(num(value));
}

// ---- calendar

void ApplyRun::calendar() {
    const int frequency = leadingNumber(w_.txtSeasonality->text());
    if (frequency != p_.Seasonality()) {
        p_.setSeasonality(static_cast<int16_t>(frequency));
        // Going from seasonality 12 to 4 with minor period 9 puts 4 into the box.
        if (frequency < leadingNumber(w_.txtBeginningPeriod->text())) {
            notice(QStringLiteral("The Minor Period value cannot exceed the Seasonality.") + kLineBreak +
                   QStringLiteral("The value will be set to the maximum value for the Seasonality."));
            w_.txtBeginningPeriod->setText(num(frequency));
        }
        p_.Dirty = true;
    }
    // Read after the correction above, so the limited minor period is the one compared and stored.
    const auto period = static_cast<int16_t>(leadingNumber(w_.txtBeginningPeriod->text()));
    const QString year = w_.txtBeginningYear->text().trimmed();
    if (period != p_.BeginningPeriod || year != p_.BeginningYear.trimmed()) p_.Dirty = true;
    p_.BeginningPeriod = period;
    p_.BeginningYear = year;
    // The data properties repeat the calendar as numbers; a year text that is no number arrives
    // there as 0.
    d_.DataProp(2) = p_.Seasonality();
    d_.DataProp(3) = static_cast<int16_t>(year.toInt());
    d_.DataProp(4) = p_.BeginningPeriod;
}

// ---- the number of observations

bool ApplyRun::observations() {
    // The direction is decided against the stored count, while the row arithmetic uses the history
    // grid's row count. The two must agree on entry.
    if (new_ < p_.NumberOfObservations()) return fewerObservations();
    if (new_ > p_.NumberOfObservations()) return moreObservations();
    return true;
}

// Asks one question and returns the index of the chosen button, 0 or 1. Frame 0 asks which end to
// delete from (1 is the beginning), frame 2 whether to retain the deleted rows (1 discards them),
// and frame 3 for the forecast origins (0 is multiple). The preset is the button checked at first.
int ApplyRun::askDeletion(const QString& caption, int frame, int preset, bool onlySingleOrigin) {
    frmDelObs1 window(&w_);
    window.setWindowTitle(caption);
    window.showFrame(frame);
    // The frame number indexes this array without a check, so it must lie between 0 and 3 and the
    // order here must match the frames of the window.
    std::array<std::array<QRadioButton*, 2>*, 4> options{&window.optChoices, &window.optChoices2, &window.optChoice3,
                                                         &window.optChoices4};
    (*options[frame])[preset]->setChecked(true);
    if (onlySingleOrigin) window.optChoices4[0]->setEnabled(false);
    // Closed by its close box, the window leaves the set as it was.
    if (forms::showModal(window) != QDialog::Accepted) throw ApplyRefused{};
    return (*options[frame])[1]->isChecked() ? 1 : 0;
}

bool ApplyRun::fewerObservations() {
    const int count = old_ - new_;
    if (askDeletion(QStringLiteral("Delete Observations - 1"), 0, 0) == 1) return deleteFromBeginning(count);
    return deleteFromEnd(count);
}

bool ApplyRun::deleteFromBeginning(int count) {
    SpreadGrid& history = *w_.fpSpread1;
    int16_t year = 0, period = 0;
    // Period count + 1 is the first observation that stays. For a monthly set starting in 1990/3,
    // deleting 12 asks for period 13 and gets 1991/3.
    EndPeriod(static_cast<int16_t>(p_.BeginningYear.trimmed().toInt()), p_.BeginningPeriod, p_.Seasonality(),
              static_cast<int16_t>(count + 1), year, period);
    history.setRedraw(false);
    removeTopRows(history, count);
    p_.setNumberOfObservations(static_cast<int16_t>(history.MaxRows()));
    p_.BeginningYear = num(year);
    p_.BeginningPeriod = period;
    // The boxes follow the new beginning; otherwise the next reading of the calendar would store
    // the old one again.
    w_.txtBeginningYear->setText(p_.BeginningYear);
    w_.txtBeginningPeriod->setText(num(period));
    // A daily or working-day set starts on a later day, and its output
    // series' name says so.
    const std::optional<int> first = dayOfDateText(d_.sFirstObsDate);
    const int16_t seasonality = p_.Seasonality();
    if ((seasonality == 7 || seasonality == 5) && first) {
        // Deleting five rows from a daily set moves the start by 5 days. In a working-day set that
        // starts on a Monday the sixth working day is the next Monday, 7 days on.
        const int day = seasonality == 7 ? *first + count : workingDay(*first, count + 1);
        d_.sFirstObsDate = shortDateText(day);
        const QString header = history.cellText(1, 0);
        // Two underscores and six date digits make eight characters, so the date is replaced and
        // everything from position 8 on is kept.
        if (header.startsWith(QStringLiteral("__")))
            history.setCellText(1, 0, QStringLiteral("__") + dateOfDay(day).toString(QStringLiteral("MMddyy")) +
                                          header.mid(8));
    }
    history.setRedraw(true);
    p_.Dirty = true;
    return true;
}

// Cuts the rows off for good, so a caller that still needs them copies them first.
void ApplyRun::dropLastHistoricalRows(int count) {
    w_.fpSpread1->setMaxRows(old_ - count);
    p_.setNumberOfObservations(static_cast<int16_t>(old_ - count));
    p_.Dirty = true;
}

// Chooses what becomes of the last rows. Above the limit they can only be discarded, and only when
// nothing is retained yet. Within the limit existing retained values settle that the rows are
// kept; without them the user is asked, and the presence of future values decides which questions
// follow.
bool ApplyRun::deleteFromEnd(int count) {
    const int retained = p_.NumberOfRetainedValues, future = p_.NumberOfFurtureValues;
    if (retained + count > kMaxRetained) {
        // With retained values present, the deleted periods lie between the history and those
        // values. Dropping them would leave a gap, so the user has to choose a smaller number.
        if (retained != 0) {
            notice(QStringLiteral("The number of observations deleted (") + num(count) +
                       QStringLiteral(") and the number of retained data (") + num(retained) +
                       QStringLiteral("), exceeds the maximum number of retained data allowed (") + num(kMaxRetained) +
                       QStringLiteral(").") + kLineBreak + kLineBreak +
                       QStringLiteral("You must adjust the number of observation deleted before continuing.") +
                       kLineBreak + kLineBreak,
                   QStringLiteral("Deleted Observations"));
            throw ApplyRefused{};
        }
        if (!answeredYes(QStringLiteral("Since the number of observations deleted (") + num(count) +
                             QStringLiteral(") exceeds the maximum number of retained data allowed (") +
                             num(kMaxRetained) +
                             QStringLiteral("), you may not perform \"Error Analysis for Out-Of-Sample forecasts\" and "
                                            "they may not be retained.") +
                             kLineBreak + kLineBreak +
                             QStringLiteral("If you wish to continue, select \"Yes\". If you want to adjust the number "
                                            "of observation deleted, select \"No\".") +
                             kLineBreak + kLineBreak,
                         QStringLiteral("Deleted Observations"))) {
            throw ApplyRefused{};
        }
        // As the warning says: more than the limit cannot be retained.
        d_.bUseAsRetained = false;
        // The deleted periods now have to be forecast, so known input values for them are worth
        // keeping even though the rows are not retained.
        if (future >= 1) return discardWithFuture(count);
        dropLastHistoricalRows(count);
        return true;
    }
    selectTab(QStringLiteral("Retained Data"));
    if (retained >= 1) return keepBeforeRetained(count);
    if (future == 0) return keepOrDiscardWithoutValues(count);
    return keepOrDiscardWithFuture(count);
}

// Rebuilds the retained grid from the last rows of the history, which must still have all its old
// rows. The forecast count becomes the number of retained rows, so that there is one forecast for
// each of them.
void ApplyRun::retainedFromDeletedRows(int count) {
    SpreadGrid& history = *w_.fpSpread1;
    SpreadGrid& retained = *w_.fpRetainedData;
    retained.setRedraw(false);
    // Emptied before the columns change, so that no cell of an earlier set of retained values
    // survives.
    retained.setMaxRows(0);
    retained.setMaxCols(history.MaxCols());
    retained.setMaxRows(count);
    for (int col = 0; col <= history.MaxCols(); ++col) {
        retained.setCellText(col, 0, history.cellText(col, 0));
        retained.setColumnHidden(col, history.isColumnHidden(col));  // a hidden series stays out of the file
    }
    // With 100 old rows and 8 deleted, history rows 93 to 100 become retained rows 1 to 8.
    copyRows(history, old_ - count + 1, count, retained, 1, history.MaxCols());
    formatRows(retained, 1, count);
    lockGeneratedSeries(retained);
    fit(retained);
    retained.setRedraw(true);
    p_.NumberOfRetainedValues = static_cast<int16_t>(count);
    p_.NumberOfForecasts = static_cast<int16_t>(count);
    showForecasts(count);
}

// Case B: the deleted rows go in front of the retained values.
bool ApplyRun::keepBeforeRetained(int count) {
    SpreadGrid& history = *w_.fpSpread1;
    SpreadGrid& retained = *w_.fpRetainedData;
    retained.setRedraw(false);
    // The deleted periods come before those already retained, so inserting them at the top keeps
    // the rows in time order.
    insertTopRows(retained, count);
    copyRows(history, old_ - count + 1, count, retained, 1, std::min(history.MaxCols(), retained.MaxCols()));
    formatRows(retained, 1, retained.MaxRows());
    lockGeneratedSeries(retained);
    fit(retained);
    retained.setRedraw(true);
    // Counted from the grid after the insertion: 6 retained rows and 4 deleted ones give 10, which
    // also becomes the number of forecasts.
    const int total = retained.MaxRows();
    p_.NumberOfRetainedValues = static_cast<int16_t>(total);
    dropLastHistoricalRows(count);
    p_.NumberOfForecasts = static_cast<int16_t>(total);
    showForecasts(total);
    notice(retainedNotice(old_, new_));
    SpreadGrid& future = *w_.fpFutureValues;
    if (future.MaxRows() < 1 || p_.NumberOfFurtureValues < 1) return true;
    // The deleted periods of the inputs go in front of their future values.
    selectTab(QStringLiteral("Future Values"));
    future.setRedraw(false);
    insertTopRows(future, count);
    // The history has already lost these rows, but they are now the first rows of the retained
    // grid. The search may start at column 1, since a name that is not a future column is passed
    // over.
    copyByName(retained, 1, 1, count, future, 1);
    formatRows(future, 1, future.MaxRows());
    lockGeneratedSeries(future);
    fit(future);
    future.setRedraw(true);
    p_.NumberOfFurtureValues = static_cast<int16_t>(future.MaxRows());
    notice(futureNotice(old_, new_, false));
    return true;
}

// Case A: neither retained nor future values.
bool ApplyRun::keepOrDiscardWithoutValues(int count) {
    if (askDeletion(QStringLiteral("Delete Observations - 2"), 2, 0) == 1) {
        d_.bUseAsRetained = false;
        dropLastHistoricalRows(count);
        return true;
    }
    d_.bUseAsRetained = true;
    const int series = p_.NumberOfSeries();
    if (series < 2) {
        // A single series has no inputs, so the multiple-origin choice is disabled and the answer
        // is not used. Closing the window still refuses the change.
        askDeletion(QStringLiteral("Delete Observations - 4"), 3, 1, true);
    } else if (p_.NumberOfFurtureValues == p_.NumberOfForecasts) {
        notice(QStringLiteral("Since the number of future values equal the number of forecasts to be generated, "
                              "forecasts will be generated from a single origin."),
               kSeriesProperties);
    }
    d_.bMultipleOrigins = false;
    retainedFromDeletedRows(count);
    dropLastHistoricalRows(count);
    notice(retainedNotice(old_, new_));
    if (series < 2) return false;
    // When no input takes user-specified future values there is nothing to put into the future
    // grid.
    if (!offerDataTypes()) return true;
    selectTab(QStringLiteral("Future Values"));
    // The deleted periods are the ones to be forecast, so their known input values fill all rows
    // of the future grid.
    futureFromRetained(count, count);
    notice(futureNotice(old_, new_, false));
    return false;
}

// Future values but no retained values.
bool ApplyRun::keepOrDiscardWithFuture(int count) {
    if (askDeletion(QStringLiteral("Delete Observations - 3"), 2, 0) == 1) {
        d_.bUseAsRetained = false;
        return discardWithFuture(count);
    }
    d_.bUseAsRetained = true;
    // As many future values as forecasts cover one origin and no later one, so the user gets a
    // notice instead of a choice.
    if (p_.NumberOfFurtureValues == p_.NumberOfForecasts) {
        notice(QStringLiteral("Since the number of future values equal the number of forecasts to be generated, "
                              "forecasts will be generated from a single origin."),
               kSeriesProperties);
        d_.bMultipleOrigins = false;
    } else {
        d_.bMultipleOrigins = askDeletion(QStringLiteral("Delete Observations - 4"), 3, 0) == 0;
    }
    retainedFromDeletedRows(count);
    dropLastHistoricalRows(count);
    notice(retainedNotice(old_, new_));
    // A single series skips the offer, having no input whose type could be changed.
    if (p_.NumberOfSeries() > 1 && !offerDataTypes()) return true;
    selectTab(QStringLiteral("Future Values"));
    if (!d_.bMultipleOrigins) {
        futureFromRetained(count, count);
        notice(futureNotice(old_, new_, false));
        return true;
    }
    // Forecasts from later origins reach beyond the deleted periods, so the grid gets twice the
    // rows. With 8 deleted, rows 1 to 8 are filled and rows 9 to 16 stay blank for the user.
    futureFromRetained(count, 2 * count);
    notice(futureNotice(old_, new_, true));
    return false;
}

// Returns whether at least one input takes user-specified future values, after offering a change
// for those whose type is below 1.
bool ApplyRun::offerDataTypes() {
    QStringList selfProjected;
    bool userValues = false;
    for (int k = 1; k < p_.NumberOfSeries(); ++k) {
        // Column 1 is the output series, so the type of input k belongs to grid column k + 1.
        if (d_.iDataTypes(k) < 1)
            selfProjected << w_.fpSpread1->cellText(k + 1, 0).trimmed();
        else
            userValues = true;
    }
    if (!selfProjected.isEmpty()) {
        frmChgDataType offer(*w_.fpSpread1, selfProjected, &w_);
        forms::showModal(offer);
        // The outcome comes from the window's own field and not from the dialog result, so closing
        // the offer does not refuse the whole change.
        userValues = userValues || offer.chosen;
        vxmain().bExit = false;
    }
    return userValues;
}

// Replaces the whole future grid by one column for each input with a positive data type. The first
// count rows are copied from the retained grid, and rows may be larger, which leaves the remaining
// cells blank.
void ApplyRun::futureFromRetained(int count, int rows) {
    SpreadGrid& retained = *w_.fpRetainedData;
    SpreadGrid& future = *w_.fpFutureValues;
    future.setRedraw(false);
    future.setMaxCols(0);
    future.setMaxRows(0);
    // Input types 1, 0, 2 give the columns 2 and 4. The loop ends at the last value column, so a
    // date column at the end is not taken for an input.
    std::vector<int> columns;  // retained columns of the inputs with user-specified future values
    for (int k = 1; k + 1 <= lastValueColumn(retained); ++k)
        if (d_.iDataTypes(k) > 0) columns.push_back(k + 1);
    future.setMaxCols(static_cast<int>(columns.size()));
    future.setMaxRows(rows);
    for (int j = 1; j <= future.MaxCols(); ++j) {
        const int col = columns[static_cast<size_t>(j - 1)];
        // The headings must be in place before the values, because copyByName matches the columns
        // by them.
        future.setCellText(j, 0, retained.cellText(col, 0).trimmed());
        future.setColumnHidden(j, retained.isColumnHidden(col));
    }
    future.setCellText(0, 0, retained.cellText(0, 0));
    // Starts at column 2 to pass over the output series.
    copyByName(retained, 2, 1, count, future, 1);
    formatRows(future, 1, rows);
    lockGeneratedSeries(future);
    fit(future);
    future.setRedraw(true);
    p_.NumberOfFurtureValues = static_cast<int16_t>(rows);
    // forecasts() uses this count as the number of columns when it has to create the future grid.
    int qualified = 0;
    for (int k = 1; k < p_.NumberOfSeries(); ++k) qualified += d_.iDataTypes(k) > 0 ? 1 : 0;
    p_.QualfiedSeries = static_cast<int16_t>(qualified);
}

// The deleted periods of the inputs go in front of their future values.
bool ApplyRun::discardWithFuture(int count) {
    SpreadGrid& history = *w_.fpSpread1;
    SpreadGrid& future = *w_.fpFutureValues;
    selectTab(QStringLiteral("Future Values"));
    future.setRedraw(false);
    insertTopRows(future, count);
    // Reads the rows from the history itself, so the history is shortened further down and not
    // before.
    copyByName(history, 2, old_ - count + 1, count, future, 1);
    // The inserted rows may push the grid past the horizon. With 12 forecasts, 12 future rows and
    // 4 deleted, 16 rows are cut back to 12: the 4 deleted periods and the first 8 of the old
    // future values.
    future.setMaxRows(p_.NumberOfForecasts);
    formatRows(future, 1, future.MaxRows());
    lockGeneratedSeries(future);
    fit(future);
    future.setRedraw(true);
    p_.NumberOfFurtureValues = static_cast<int16_t>(future.MaxRows());
    dropLastHistoricalRows(count);
    return true;
}

bool ApplyRun::moreObservations() {
    SpreadGrid& history = *w_.fpSpread1;
    SpreadGrid& future = *w_.fpFutureValues;
    SpreadGrid& retained = *w_.fpRetainedData;
    const int added = new_ - old_;
    const int r = p_.NumberOfRetainedValues, f = p_.NumberOfFurtureValues;
    // At least one retained row has to remain, so with 8 of them at most 7 observations can be
    // added.
    if (r > 0 && added >= r) {
        notice(QStringLiteral("When Retained Data exist, the limit you may increase the number of observations is the "
                              "number of Retained data - 1, in this case ") +
               num(r - 1) + kLineBreak);
        throw ApplyRefused{};
    }
    history.setRedraw(false);
    history.setMaxRows(new_);
    p_.setNumberOfObservations(static_cast<int16_t>(new_));
    p_.Dirty = true;
    if (r > 0) {
        // The first retained rows become history.
        copyRows(retained, 1, added, history, old_ + 1, std::min(history.MaxCols(), retained.MaxCols()));
        formatRows(history, old_ + 1, new_);
        // Removed only after the copy above, which reads these same rows.
        removeTopRows(retained, added);
        p_.NumberOfRetainedValues = static_cast<int16_t>(retained.MaxRows());
        p_.NumberOfForecasts = p_.NumberOfRetainedValues;
        showForecasts(p_.NumberOfForecasts);
        // The periods taken into the history are no longer in the future, so the future grid loses
        // the same number of rows from its top.
        if (f > 0) {
            removeTopRows(future, added);
            p_.NumberOfFurtureValues = static_cast<int16_t>(future.MaxRows());
        }
        // The rows have moved in all three grids, so the locks on generated series are set anew to
        // fit them.
        for (SpreadGrid* grid : {&history, &future, &retained}) lockGeneratedSeries(*grid);
        colourOutput(history);
        history.setRedraw(true);
        notice(QStringLiteral("Since the number of observations has been increased from ") + num(old_) +
               QStringLiteral(" to ") + num(new_) +
               QStringLiteral(",and Retained Data exist, we have added required number of retained data  to the "
                              "Historic Values spreadsheet; and reduced the Retained Data & FutureValues spreadsheets "
                              "accordingly.") +
               kLineBreak);
        return true;
    }
    // Zeros come first; generated series overwrite theirs below where future values reach.
    zeroFill(history, old_ + 1, new_);
    if (f == 0) {
        colourOutput(history);
        history.setRedraw(true);
        notice(QStringLiteral("Since the number of observations has been increased from ") + num(old_) +
               QStringLiteral(" to ") + num(new_) + QStringLiteral(", we have added ") + num(added) +
               QStringLiteral(" rows to the end of the Historic Values spreadsheet and filled the cells with zeros.") +
               kLineBreak + QStringLiteral("You must manually add the Historic values in these rows."));
        return true;
    }
    // Generated series continue from their future values; the future values move up.
    const int futureRows = future.MaxRows();
    // With 6 future rows and 4 added observations, 4 rows move into the history, 2 move up and 4
    // zero rows refill the grid to 6. With 10 added, all 6 move and the last 4 new history rows
    // get no generated value.
    const int continued = std::min(futureRows, added);
    for (int col = 1; col <= history.MaxCols(); ++col) {
        if (!continuedColumn(history.cellText(col, 0))) continue;
        for (int k = 1; k <= future.MaxCols(); ++k)
            if (future.cellText(k, 0).trimmed() == history.cellText(col, 0).trimmed())
                for (int row = 1; row <= continued; ++row)
                    history.setCellText(col, old_ + row, future.cellText(k, row));
    }
    // The whole column is locked first and the open rows are released afterwards; the other order
    // would lock them again.
    lockGeneratedSeries(history);
    if (futureRows < added) {
        // Rows past the known future values stay open for the user.
        for (int col = 1; col <= history.MaxCols(); ++col)
            if (continuedColumn(history.cellText(col, 0)))
                inBlock(history, col, old_ + futureRows + 1, col, new_, [&] { history.setLock(false); });
    }
    colourOutput(history);
    history.setRedraw(true);
    // Comes after the copying loop, which still reads these rows from the top of the future grid.
    removeTopRows(future, continued);
    // The grid returns to its former length, so the number of future values stays as stored.
    future.setMaxRows(futureRows);
    zeroFill(future, futureRows - continued + 1, futureRows);
    lockGeneratedSeries(future);
    listAndNotice(true, old_, new_, added, futureRows);
    return true;
}

// ---- the list of generated series to add again, and its notice

void ApplyRun::listAndNotice(bool observationsKind, int oldCount, int newCount, int added, int futureRows) {
    const QString path = appFile(kListFile);
    // Removed before the names are gathered, so that a change with nothing to list leaves no list
    // from an earlier one.
    QFile::remove(path);
    QStringList names;
    SpreadGrid& future = *w_.fpFutureValues;
    for (int col = 1; col <= future.MaxCols(); ++col)
        if (listedColumn(future.cellText(col, 0))) names << future.cellText(col, 0).trimmed();
    if (!names.isEmpty()) {
        QFile file(path);
        // If the file cannot be opened the names are still shown in the window below.
        if (file.open(QIODevice::WriteOnly))
            for (const QString& name : names) file.write((name + kLineBreak).toLocal8Bit());
        frmG_Series window(&w_);
        window.lstG_Series->addItems(names);
        window.lblG_SeriesA->setText(
            observationsKind
                ? QStringLiteral("The following series will have to be deleted and reselected in order to calculate "
                                 "the historical and future values for the added number of observations")
                : QStringLiteral("The following series will have to be deleted and reselected in order to calculate "
                                 "the future values for the added  number of forecasts:"));
        window.lblG_SeriesB->setText(
            observationsKind ? QStringLiteral("You must manually enter historical and future values for any remaining "
                                              "series.")
                             : QStringLiteral("You must manually enter future values for any remaining series."));
        forms::showModal(window);
        return;
    }
    if (observationsKind) {
        // The smaller of the two counts, the same number of rows that moreObservations took from
        // the future grid.
        const int k = futureRows >= added ? added : futureRows;
        notice(QStringLiteral("Since the number of observations has been increased from ") + num(oldCount) +
               QStringLiteral(" to ") + num(newCount) + QStringLiteral(" and future values exist, we have added ") +
               num(added) +
               QStringLiteral(" rows to the end of the Historic Values spreadsheet and filled the cells with zeros.") +
               kLineBreak + QStringLiteral("We have deleted ") + num(k) +
               QStringLiteral(" rows of future values from the beginning of the Future Values spreadsheet, added ") +
               num(k) +
               QStringLiteral(" rows at the end of the Future Values spreadsheet and filled in zeros.  You must "
                              "manually add the Historic and future values.  "));
        return;
    }
    notice(QStringLiteral("Since the number of forecasts has been increased from ") + num(oldCount) +
           QStringLiteral(" to ") + num(newCount) + QStringLiteral(", we have added ") + num(added) +
           QStringLiteral(" rows to the end of the future values spreadsheet and filled the cells with zeros.") +
           kLineBreak + QStringLiteral("You must manually add the future values in these rows."));
}

// ---- the number of forecasts

bool ApplyRun::forecasts() {
    SpreadGrid& future = *w_.fpFutureValues;
    // Taken before the grid may be emptied further down, because the closing notice names it as
    // the earlier count.
    const int old = future.MaxRows();
    const int stored = p_.NumberOfForecasts;
    const int typed = leadingNumber(w_.txtForecasts->text());
    int n = w_.udForecasts->Value();
    const int r = p_.NumberOfRetainedValues, v = p_.NumberOfFurtureValues;
    // Returns here too when the observation step has just set both the box and the stored count.
    if (typed == stored) return false;
    if (typed < stored) {
        // Every future row belongs to a retained period here, so no row can be cut.
        if (r >= 1 && r == v) {
            notice(QStringLiteral("Since the number of retained data equals the number of forecasts, the number of "
                                  "forecasts cannot be reduced.") +
                   kLineBreak + QStringLiteral("The value will be set to the original value."));
            showForecasts(stored);
            return false;
        }
        if (r >= 1 && r > v) {
            // The horizon covers the retained values; the panel shows what is stored.
            showForecasts(stored);
            return false;
        }
        if (r >= 1 && n < r) {
            notice(QStringLiteral("Since there are retained data, the number of forecasts cannot be reduced beyond the "
                                  "number of retained data.") +
                   kLineBreak + QStringLiteral("The value will be reset to equal the number of retained data."));
            // With 8 retained and 5 asked for, the count becomes 8, and the cut below uses the
            // raised number.
            n = r;
            showForecasts(n);
        }
        if (v > 0) {
            future.setMaxRows(n);
            p_.NumberOfFurtureValues = static_cast<int16_t>(n);
        }
        p_.NumberOfForecasts = static_cast<int16_t>(n);
        p_.Dirty = true;
        return false;
    }
    p_.NumberOfForecasts = static_cast<int16_t>(n);
    p_.Dirty = true;
    if (v == 0) {
        // No input needs values from the user, so the new count alone is the whole change.
        if (p_.QualfiedSeries <= 0) return false;
        future.setMaxCols(p_.QualfiedSeries);
        // Emptied so that the row count read below is 0 and all rows are then filled with zeros.
        future.setMaxRows(0);
        int col = 0;
        const int series = leadingNumber(w_.txtSeries->text());
        // Input c stands in history column c + 1. The loop also stops once all counted columns
        // have a heading.
        for (int c = 1; c < series && col < p_.QualfiedSeries; ++c)
            if (d_.iDataTypes(c) != 0) future.setCellText(++col, 0, w_.fpSpread1->cellText(c + 1, 0).trimmed());
    }
    const int from = future.MaxRows();
    future.setMaxRows(n);
    p_.NumberOfFurtureValues = static_cast<int16_t>(n);
    // Only the new rows get zeros; values already entered above them stay.
    if (n > from) zeroFill(future, from + 1, n);
    selectTab(QStringLiteral("Future Values"));
    if (n > from) listAndNotice(false, old, n, n - from, n);
    return true;
}
