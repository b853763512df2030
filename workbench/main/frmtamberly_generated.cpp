// Series > Add: intervention, holiday and user-defined series added to the
// open problem set as new columns of the three data grids.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QComboBox>
#include <QDateEdit>
#include <memory>

#include "common/calendar/us_holidays.h"
#include "common/foundation/app_files.h"
#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/periods.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "common/generated/business_days.h"
#include "common/generated/day_of_month.h"
#include "common/generated/holiday_rules.h"
#include "common/generated/intervention_series.h"
#include "common/generated/period_methods.h"
#include "common/wizard/wizard_results.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/controls/menu_items.h"
#include "workbench/dialogs/frmGen_Int.h"
#include "workbench/dialogs/frmSelHolidays.h"
#include "workbench/dialogs/frmUserDefSeries.h"
#include "workbench/grids/generated_columns.h"
#include "workbench/grids/grid_formats.h"
#include "workbench/grids/observation_dates.h"
#include "workbench/grids/problem_labels.h"
#include "workbench/grids/row_labels.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/main/generated_dates.h"
#include "workbench/tabs/clTabManager.h"

namespace {

// Adds computed columns to the historical, future and retained grids. A menu handler prepares a
// dialog and hands it to addGeneratedSeries, which shows it, detaches the starting model and calls
// the matching Add method. That method inserts the columns, updates the series counts and
// iDataTypes, then calls settleAfterAdding before the graph names are refreshed. The type of grid
// column c sits in slot c - 1 of iDataTypes, and that of column 1, the output series, in the last
// slot. The bExit flag carries a refusal or cancel back and is cleared before addGeneratedSeries
// returns.
constexpr int kCalendarGrey = 0xE0E0E0;

// The instruction texts of the intervention dialog.
const char* const kRangeText =
    "Please change the Starting Major Period/Minor Period and Ending Major Period/Minor Period to cover the time range "
    "you desire.  A minimum of two (2) observations must be included in the time range.  If the seasonality is annual "
    "(1), you need only change the Major Periods.";
const char* const kPulseText =
    "Please change the Starting Major Period/Minor Period to indicate where the pulse will occur.  If the seasonality "
    "is annual (1), you need only change the Major Period.";
const char* const kSeasonalPulseText =
    "Please change the Starting Major Period/inor Period to indicate where the pulse will occur.  If the seasonality "
    "is annual (1), you need only change the Major Period.";

// The tab switch takes its name by reference.
void selectTabNamed(clTabManager& tabs, const char* name) {
    QString tab = QLatin1String(name);
    tabs.selectTab(tab);
}

// A string_view need not end in a null character, so the length is passed along with the pointer.
QString qs(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<int>(s.size())); }

// Column 0 stands for a grid without a date column, as dateColumnOf reports it; callers then get
// no date and leave the row alone.
std::optional<vxcal::CivilDate> rowDate(const SpreadGrid& grid, int dateCol, int row) {
    return dateCol > 0 ? dateOfCellText(grid.cellText(dateCol, row)) : std::nullopt;
}

void showCount(QLineEdit* box, int count) {
    box->setEnabled(true);
    box->setText(QString::number(count));
    box->setEnabled(false);
}

// Row labels of future rows that this command adds: they go on from the
// history, with the date of each row for daily and business-day sets.
void labelFutureRows(SpreadGrid& grid, int observations) {
    const WorkbenchData& d = wbData();
    LabelCalendar calendar = setCalendar();
    if (d.iSeasonality == 7 || d.iSeasonality == 5) calendar.firstDay = dayOfDateText(d.sFirstObsDate);
    // Numbering goes on from the history: with 48 observations, row 1 is labelled as period 49.
    // The loop covers the grid as currently sized, so setMaxRows has to run first.
    for (int r = 1; r <= grid.MaxRows(); ++r)
        grid.setCellText(0, r, periodLabel(calendar, static_cast<int16_t>(observations + r)));
}

}  // namespace

void frmtamberly::connectGeneratedSeries() {
    const QList<QAction*> kinds = mnu_series_add_gen_series->actions();
    // The position of an action in the submenu becomes the InterventionKind by a plain cast in
    // mnu_series_add_gen_Click. Reordering the menu or the enum alone would make an entry build
    // the wrong kind of series.
    for (int k = 0; k < kinds.size(); ++k)
        connect(kinds[k], &QAction::triggered, this, [this, k] { mnu_series_add_gen_Click(k); });
    connect(mnu_series_add_holidays, &QAction::triggered, this, &frmtamberly::mnu_series_add_holidays_Click);
    connect(mnu_series_add_userdef, &QAction::triggered, this, &frmtamberly::mnu_series_add_userdef_Click);
    connect(cmd1, &QPushButton::clicked, this, &frmtamberly::cmd1_Click);
    connect(cmd2, &QPushButton::clicked, this, &frmtamberly::cmd2_Click);
    connect(cmd3, &QPushButton::clicked, this, &frmtamberly::cmd3_Click);
    connect(cmd4, &QPushButton::clicked, this, &frmtamberly::cmd4_Click);
    connect(cmd5, &QPushButton::clicked, this, &frmtamberly::cmd5_Click);
}

void frmtamberly::detachStartingModel() {
    WorkbenchData& d = wbData();
    // The model's blocks no longer match the series.
    wizardResults().vModelLines = {};
    const int first = d.iObjectives(1);
    // At 0 or 200 the model lines have been cleared but STARTMOD.123 and the pending file name are
    // kept. For other values the objective is reset to 0 and both are dropped.
    if (first == 0 || first == 200) return;
    d.iObjectives(1) = 0;
    deleteAppFile(QStringLiteral("STARTMOD.123"));
    wizardResults().sPendingFile.clear();
}

void frmtamberly::addGeneratedSeries(QDialog& dialog, const std::function<void()>& add, bool detachUnlessRefused) {
    MainModule& m = vxmain();
    forms::showModal(dialog);
    if (m.bExit || dialog.result() != QDialog::Accepted) {
        m.bExit = false;
        return;
    }
    // Without detachUnlessRefused the model is detached before the columns are added. With it, the
    // detaching waits until add() has returned, and is skipped if add() set bExit, as a duplicate
    // intervention name does.
    if (!detachUnlessRefused) detachStartingModel();
    wbData().bGraphEdited.fill(false);
    add();
    if (detachUnlessRefused && !m.bExit) detachStartingModel();
    // Cleared at the end as well, so that a refused name does not look like a request to exit to
    // the next command that tests bExit.
    m.bExit = false;
    offerSeriesAfterAdding();
}

void frmtamberly::offerSeriesAfterAdding() {
    const WorkbenchData& d = wbData();
    offer(mnu_series_delete, true);
    offer(mnu_series_hidecolumns, true);
    // The loop covers slots 1 to n - 1, which leaves out the output series in slot n. The entry
    // ends up offered if one of them has type 0; with a single series the loop does not run and
    // the entry keeps its state.
    for (int i = 1; i <= d.DataProp(1) - 1; ++i) {
        const bool selfProjected = d.iDataTypes(i) == 0;
        offer(mnu_series_newoutput, selfProjected);
        if (selfProjected) break;
    }
    offer(mnu_gridpop_hide, true);
    offer(mnu_series_information, true);
}

bool frmtamberly::settleAfterAdding() {
    MainModule& m = vxmain();
    if (!discardStaleResults(m.objSeriesProperties().NumberOfForecastsReturned > 0)) {
        close();
        return false;
    }
    offer(mnu_series_delete, true);
    for (QLineEdit* box : {txtSeasonality, txtBeginningPeriod, txtBeginningYear}) {
        // The number is written as six hexadecimal digits padded with zeros, giving #e0e0e0. The
        // three boxes are locked since holiday and user-defined columns are dated from these
        // values.
        box->setStyleSheet(QStringLiteral("background-color: #%1;").arg(kCalendarGrey, 6, 16, QLatin1Char('0')));
        box->setEnabled(false);
        box->setReadOnly(true);
    }
    return true;
}

// ---- interventions -----------------------------------------------------------

void frmtamberly::mnu_series_add_gen_Click(int kind) {
    const auto k = static_cast<vxgen::InterventionKind>(kind);
    if (k == vxgen::InterventionKind::Level) {
        tabManager->EnableTab(QStringLiteral("Historical Data"), true);
        selectTabNamed(*tabManager, "Historical Data");
    }
    const QString output = fpSpread1->cellText(1, 0).trimmed();
    frmGen_Int dialog(output, this);
    // The title is data as well as caption: AddGenIntSeries recovers the kind from it with
    // interventionKindOf, given the same output name. Changing the title's form here could make
    // that lookup fail, and the command would then end without a column.
    dialog.setWindowTitle(qs(vxgen::interventionCaption(k)) + output);
    const bool range = vxgen::hasEnd(k);
    dialog.Text3->setEnabled(range);
    if (!range) dialog.Text4->setEnabled(false);
    dialog.Label5->setText(QLatin1String(range ? kRangeText
                                         : k == vxgen::InterventionKind::Pulse ? kPulseText
                                                                               : kSeasonalPulseText));
    // The starting model stays when the generator refuses the name.
    addGeneratedSeries(dialog, [&] { AddGenIntSeries(dialog); }, true);
}

void frmtamberly::AddGenIntSeries(frmGen_Int& dialog) {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    clSeriesProperties& p = m.objSeriesProperties();
    m.setContext(QStringLiteral("frmtamberly"), QStringLiteral("AddGenIntSeries"));
    const QString output = fpSpread1->cellText(1, 0).trimmed();
    const std::optional<vxgen::InterventionKind> kind =
        vxgen::interventionKindOf(dialog.windowTitle().toStdString(), output.toStdString());
    if (!kind) return;
    const int S = dialog.iOrgSeasonality;
    const auto number = [](QLineEdit* box) { return box->text().trimmed().toInt(); };
    const int y1 = number(dialog.Text1), p1 = number(dialog.Text2);
    // Turns the chosen start into an observation number counted from the first period of the set,
    // the same numbering that fill uses for its rows.
    const int s = static_cast<int>(NumberOfPeriods(static_cast<int16_t>(dialog.iOrgStartMajor),
                                                   static_cast<int16_t>(dialog.iOrgStartMinor), static_cast<int16_t>(y1),
                                                   static_cast<int16_t>(p1), static_cast<int16_t>(S)));
    int e = s;
    if (vxgen::hasEnd(*kind)) {
        const int y2 = number(dialog.Text3), p2 = number(dialog.Text4);
        // The start period is already part of s, so one is taken off the count from start to end:
        // s = 15 and a count of 3 give e = 17. Kinds without an end keep e equal to s.
        e = s + static_cast<int>(NumberOfPeriods(static_cast<int16_t>(y1), static_cast<int16_t>(p1),
                                                 static_cast<int16_t>(y2), static_cast<int16_t>(p2),
                                                 static_cast<int16_t>(S))) -
            1;
    }
    const QString name = QString::fromStdString(vxgen::interventionName(*kind, s, output.toStdString()));
    // The name is compared without regard to case against the headers of the historical grid,
    // before any grid has been changed. On a match bExit makes addGeneratedSeries keep the
    // starting model.
    for (int col = 1; col <= fpSpread1->MaxCols(); ++col)
        if (fpSpread1->cellText(col, 0).trimmed().toUpper() == name.toUpper()) {
            m.objMsgBox().Display(QStringLiteral("The indicated series name ") + name +
                                      QStringLiteral("is a duplicate of an existing series. \r\n\r\n"),
                                  forms::vbOKOnly, QStringLiteral("frmtamberly-AddGenIntSeries"));
            m.releaseMsgBox();
            m.bExit = true;
            return;
        }
    forms::MsgBox(QStringLiteral("The intervention series name is ") + name + QStringLiteral("\r\r"),
                  forms::vbInformation);

    const int H = p.NumberOfObservations();
    // The offset is the number of observations before the grid's first row: 0 for the history, H
    // for the other two grids. With H = 48, row 1 of the future grid is evaluated as observation
    // 49, so an intervention running past the history carries on there.
    const auto fill = [&](SpreadGrid& grid, int first, int offset) {
        const int at = trailingBlockStart(grid, first);
        const int col = insertSeriesColumn(grid, at, name, m.iDecimals, d.dMaxCellValue);
        for (int r = 1; r <= grid.MaxRows(); ++r) {
            const double v = vxgen::interventionValue(*kind, offset + r, s, e, S);
            if (v != 0) grid.setCellValue(col, r, v);
        }
        lockColumn(grid, col);
        if (const int dateCol = dateColumnOf(grid)) lockColumn(grid, dateCol);
        return std::pair{col, at};
    };
    const auto [c, at] = fill(*fpSpread1, 2, 0);
    p.Dirty = true;
    p.setNumberOfSeries(static_cast<int16_t>(p.NumberOfSeries() + 1));
    const int n = p.NumberOfSeries();
    d.DataProp(1) = static_cast<int16_t>(n);
    showCount(txtSeries, n);
    ++p.QualfiedSeries;
    // With no trailing block the new column is the last one. Going from 3 to 4 series, the output
    // type moves from slot 3 to slot 4 and slot 3 becomes 1 for the new column.
    if (at == 0) {
        d.iDataTypes(n) = d.iDataTypes(n - 1);
        d.iDataTypes(n - 1) = 1;
    } else {
        // Slots are moved from the top down so that none is overwritten before it is copied. For c
        // = 3 and n = 5, slots 5, 4 and 3 take the values of 4, 3 and 2, and slot 2 becomes 1.
        for (int i = n; i >= c; --i) d.iDataTypes(i) = d.iDataTypes(i - 1);
        d.iDataTypes(c - 1) = 1;
    }
    if (p.NumberOfForecasts != 0) {
        tabManager->EnableTab(QStringLiteral("Future Values"), true);
        // Existing future values fix the row count and keep their labels. Otherwise the grid is
        // opened with one row per forecast, and that number is stored so that the next added
        // series takes the first branch.
        if (p.NumberOfFurtureValues != 0) {
            fpFutureValues->setMaxRows(p.NumberOfFurtureValues);
        } else {
            fpFutureValues->setMaxRows(p.NumberOfForecasts);
            p.NumberOfFurtureValues = p.NumberOfForecasts;
            labelFutureRows(*fpFutureValues, H);
        }
        fill(*fpFutureValues, 1, H);
    }
    if (p.NumberOfRetainedValues >= 1) {
        fpRetainedData->setMaxRows(p.NumberOfRetainedValues);
        fill(*fpRetainedData, 1, H);
    }
    p.Dirty = true;
    selectTabNamed(*tabManager, "Historical Data");
    if (settleAfterAdding()) AddNamestoGraph1();
}

// ---- holidays ----------------------------------------------------------------

void frmtamberly::mnu_series_add_holidays_Click() {
    frmSelHolidays dialog(txtSeasonality->text(), *fpSpread1, this);
    addGeneratedSeries(dialog, [&] { AddHolidays(dialog); });
}

void frmtamberly::AddHolidays(frmSelHolidays& dialog) {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    clSeriesProperties& p = m.objSeriesProperties();
    m.setContext(QStringLiteral("frmtamberly"), QStringLiteral("AddHolidays"));
    const int S = p.Seasonality();
    const QStringList& names = dialog.sSelHolidays;
    const auto removeGenerated = [](SpreadGrid& grid, int first) {
        bool holidays = false;
        // Runs from right to left because a deletion moves the columns to its right down by one,
        // which would make a forward loop skip a column. DATE goes too, but does not count towards
        // the result, so removing it alone shows no message.
        for (int col = grid.MaxCols(); col >= first; --col) {
            const QString header = grid.cellText(col, 0).trimmed();
            const bool holiday = vxcal::holidayByName(header.toStdString()).has_value();
            if (!holiday && header != QLatin1String("DATE")) continue;
            holidays = holidays || holiday;
            grid.setCol(col);
            grid.deleteColumn();
        }
        return holidays;
    };
    if (removeGenerated(*fpSpread1, 2))
        forms::MsgBox(QStringLiteral("All previously selected holidays have been deleted."), forms::vbOKOnly,
                      QStringLiteral("For Your Information"));
    // Taken after the old holiday and DATE columns are gone; otherwise they would be counted as
    // series.
    const int base = fpSpread1->MaxCols();
    p.setNumberOfSeries(static_cast<int16_t>(base));
    const int H = p.NumberOfObservations();
    const QDate first = dialog.DTPicker1->date();
    DateColumnCalendar calendar{S, dayNumber(first), p.BeginningYear.trimmed().toInt(), p.BeginningPeriod, false};
    const auto addTo = [&](SpreadGrid& grid, int firstObs, bool grey) {
        QList<int> cols;
        // The holiday columns are appended before the DATE column, which keeps DATE last and lets
        // MaxCols serve as its number. The cells are then marked from the dates written in that
        // column, so a row without a readable date stays unmarked.
        for (const QString& name : names) cols << insertSeriesColumn(grid, 0, name, m.iDecimals, d.dMaxCellValue);
        appendDateColumn(grid, observationDates(calendar, firstObs, grid.MaxRows()), grey);
        const int dateCol = grid.MaxCols();
        for (int col : cols) {
            const std::string name = grid.cellText(col, 0).trimmed().toStdString();
            for (int r = 1; r <= grid.MaxRows(); ++r) {
                const std::optional<vxcal::CivilDate> date = rowDate(grid, dateCol, r);
                if (date && vxgen::isHoliday(*date, name, S)) grid.setCellText(col, r, QStringLiteral("1"));
            }
            lockColumn(grid, col);
        }
    };
    addTo(*fpSpread1, 1, true);
    for (int j = 0; j < names.size(); ++j) {
        const int n = base + j;  // the series before this column
        // With 3 series left and two holidays, columns 4 and 5 get slots 3 and 4; slot 5, now the
        // last, is then set to 0 for the output series.
        d.iDataTypes(n) = S == 5 || S == 7 ? 3 : 1;
    }
    p.setNumberOfSeries(static_cast<int16_t>(base + names.size()));
    d.DataProp(1) = p.NumberOfSeries();
    d.iDataTypes(p.NumberOfSeries()) = 0;
    showCount(txtSeries, p.NumberOfSeries());
    if (p.NumberOfForecasts != 0) {
        tabManager->EnableTab(QStringLiteral("Future Values"), true);
        if (p.NumberOfFurtureValues != 0) {
            fpFutureValues->setMaxRows(p.NumberOfFurtureValues);
        } else {
            fpFutureValues->setMaxRows(p.NumberOfForecasts);
            p.NumberOfFurtureValues = p.NumberOfForecasts;
            labelFutureRows(*fpFutureValues, H);
        }
        removeGenerated(*fpFutureValues, 1);
        // Counted between the removal and the insertion: earlier it would include the old holidays
        // and DATE, later it would count the new holidays twice.
        p.QualfiedSeries = static_cast<int16_t>(fpFutureValues->MaxCols() + names.size());
        addTo(*fpFutureValues, H + 1, true);
        p.Dirty = true;
    }
    if (p.NumberOfRetainedValues > 0) {
        removeGenerated(*fpRetainedData, 2);
        addTo(*fpRetainedData, H + 1, false);
    }
    p.Dirty = true;
    if (!settleAfterAdding()) return;
    selectTabNamed(*tabManager, "Historical Data");
    AddNamestoGraph1();
}

// ---- user-defined series -----------------------------------------------------

void frmtamberly::mnu_series_add_userdef_Click() {
    MainModule& m = vxmain();
    auto dialog = std::make_unique<frmUserDefSeries>(*this, false);
    dialog->Combo1->setEnabled(true);
    // With retained values the method list is closed; AddUserDefSeries adds a column to that grid
    // but computes no values for it.
    dialog->Combo2->setEnabled(m.objSeriesProperties().NumberOfRetainedValues <= 0);
    addGeneratedSeries(*dialog, [&] { AddUserDefSeries(*dialog); });
}

void frmtamberly::AddUserDefSeries(frmUserDefSeries& dialog) {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    clSeriesProperties& p = m.objSeriesProperties();
    m.setContext(QStringLiteral("frmtamberly"), QStringLiteral("AddUserDefSeries"));
    const int S = p.Seasonality();
    const QString type = dialog.Combo1->currentText().trimmed(), method = dialog.Combo2->currentText();
    // Type 0 counts as manual whatever the method says. The prefix matters beyond the name: G_
    // columns are locked further down, while M_ columns are not, as the user has to fill them in.
    const bool manual = type == QLatin1String("0") || method == QLatin1String("Manual");
    const QString prefix = manual ? QStringLiteral("M_") : QStringLiteral("G_");
    const int H = p.NumberOfObservations();
    const QDate firstDate = dialog.DTPicker1->date();
    const vxcal::CivilDate first{firstDate.year(), firstDate.month(), firstDate.day()};
    DateColumnCalendar calendar{S, dayNumber(firstDate), p.BeginningYear.trimmed().toInt(), p.BeginningPeriod, true};
    const auto ensureDateColumn = [&](SpreadGrid& grid, int firstObs, bool monthFirst) {
        if (dateColumnOf(grid)) return;
        DateColumnCalendar c = calendar;
        c.yearFirst = !monthFirst;
        appendDateColumn(grid, observationDates(c, firstObs, grid.MaxRows()), false);
    };
    // Both the historical and the future rows go through the same period object, in that order, so
    // whatever next() carries along continues over the end of the history. Rows without a date are
    // passed over and do not advance it.
    const auto runMethod = [&](SpreadGrid& grid, int col, vxgen::PeriodMethod& period) {
        const int dateCol = dateColumnOf(grid);
        for (int r = 1; r <= grid.MaxRows(); ++r) {
            const std::optional<vxcal::CivilDate> date = rowDate(grid, dateCol, r);
            if (!date) continue;
            std::optional<double> value;
            if (method == QLatin1String("Business Days")) {
                if (const std::optional<int> v = vxgen::businessDays(*date, S)) value = *v;
            } else if (vxgen::dayOfMonthMark(method.toStdString(), *date, S, d.iSelectedDay)) {
                value = 1;
            } else {
                const QString label = grid.cellText(0, r);
                // For a label such as 2003/12 the part after the slash is 12; the second field
                // becomes 12 and the third, its first digit, 1. Without a slash indexOf gives -1
                // and the whole label is used.
                const QString after = label.mid(label.indexOf(QLatin1Char('/')) + 1);
                vxgen::PeriodRow row{date->month, after.trimmed().section(QLatin1Char(' '), 0, 0).toInt(),
                                     after.left(1).toInt()};
                value = period.next(row);
            }
            if (value && *value != 0) grid.setCellValue(col, r, *value);
        }
    };
    for (const QString& base : d.sUserDefSeriesNames) {
        const QString name = prefix + base;
        const int number = method == QLatin1String("Month")     ? d.iSelectedMonth
                           : method == QLatin1String("Quarter") ? d.iSelectedQuarter
                                                                : vxgen::effectNumber(base.toStdString());
        vxgen::PeriodMethod period(method.toStdString(), S, number, p.BeginningYear.trimmed().toInt(), first);
        // Historical grid.
        const int at = trailingBlockStart(*fpSpread1, 2);
        const int c = insertSeriesColumn(*fpSpread1, at, name, m.iDecimals, d.dMaxCellValue);
        if (d.bConvertingPulses) {
            const QStringList periods =
                d.bCombinePulses ? d.sPulsePeriods : QStringList{QString::number(d.iPulsePeriod)};
            // Text that is not a number converts to 0 and, like a period beyond the last row, is
            // left out: with 48 rows, 50 marks nothing.
            for (const QString& t : periods)
                if (const int row = t.toInt(); row >= 1 && row <= fpSpread1->MaxRows())
                    fpSpread1->setCellText(c, row, QStringLiteral("1"));
        }
        p.Dirty = true;
        p.setNumberOfSeries(static_cast<int16_t>(p.NumberOfSeries() + 1));
        d.DataProp(1) = p.NumberOfSeries();
        showCount(txtSeries, p.NumberOfSeries());
        if (type != QLatin1String("0")) {
            ++p.QualfiedSeries;
            ensureDateColumn(*fpSpread1, 1, false);
            lockColumn(*fpSpread1, fpSpread1->MaxCols());
        }
        // The same shift as for interventions; when the column was appended, c equals the new
        // series count and just the output type moves up.
        for (int k = p.NumberOfSeries(); k >= c; --k) d.iDataTypes(k) = d.iDataTypes(k - 1);
        d.iDataTypes(c - 1) = static_cast<int16_t>(type.toInt());
        // The method reads the dates of the rows, so it has to follow ensureDateColumn.
        if (type != QLatin1String("0")) runMethod(*fpSpread1, c, period);
        if (name.startsWith(QLatin1String("G_"))) lockColumn(*fpSpread1, c);
        // Future Values grid.
        if (type != QLatin1String("0") && p.NumberOfForecasts > 0) {
            tabManager->EnableTab(QStringLiteral("Future Values"), true);
            if (p.NumberOfFurtureValues != 0) {
                fpFutureValues->setMaxRows(p.NumberOfFurtureValues);
            } else {
                fpFutureValues->setMaxRows(p.NumberOfForecasts);
                p.NumberOfFurtureValues = p.NumberOfForecasts;
                labelFutureRows(*fpFutureValues, H);
            }
            const int cf = insertSeriesColumn(*fpFutureValues, trailingBlockStart(*fpFutureValues, 1), name,
                                              m.iDecimals, d.dMaxCellValue);
            ensureDateColumn(*fpFutureValues, H + 1, false);
            runMethod(*fpFutureValues, cf, period);
            if (name.startsWith(QLatin1String("G_"))) lockColumn(*fpFutureValues, cf);
            lockColumn(*fpFutureValues, fpFutureValues->MaxCols());
        }
        // Retained Data grid: the series keeps its zeros there.
        if (p.NumberOfRetainedValues > 0) {
            fpRetainedData->setMaxRows(p.NumberOfRetainedValues);
            insertSeriesColumn(*fpRetainedData, trailingBlockStart(*fpRetainedData, 1), name, m.iDecimals,
                               d.dMaxCellValue);
            ensureDateColumn(*fpRetainedData, H + 1, true);
            lockColumn(*fpRetainedData, fpRetainedData->MaxCols());
        }
    }
    if (!settleAfterAdding()) return;
    ValidateUserDefSeries(dialog);
    AddNamestoGraph1();
}

void frmtamberly::ValidateUserDefSeries(frmUserDefSeries& dialog) {
    MainModule& m = vxmain();
    const WorkbenchData& d = wbData();
    const clSeriesProperties& p = m.objSeriesProperties();
    // The switches finish on Historical Data, whatever tabs were visited. The prompts below
    // concern manual series; other methods return after the switching.
    if (p.NumberOfForecasts > 0) selectTabNamed(*tabManager, "Future Values");
    if (p.NumberOfRetainedValues > 0) selectTabNamed(*tabManager, "Retained Data");
    selectTabNamed(*tabManager, "Historical Data");
    const QString name = dialog.Text1->text().trimmed();
    if (dialog.Combo2->currentText() != QLatin1String("Manual")) return;
    if (dialog.Combo1->currentText() == QLatin1String("0") || p.NumberOfForecasts < 1) {
        m.objMsgBox().Display(QStringLiteral("You must supply the historical data for M_") + name + QStringLiteral("."),
                              forms::vbOKOnly);
        return;
    }
    selectTabNamed(*tabManager, "Future Values");
    QString text;
    // Tested first because pulses are combined as part of a conversion: with both flags set, the
    // next branch would otherwise supply the text.
    if (d.bCombinePulses)
        text = QStringLiteral("You must must supply the future values for M_") + name + QStringLiteral(".");
    else if (d.bConvertingPulses)
        text = QStringLiteral("We have placed a \"1\" in the selected periods for M_") + name +
               QStringLiteral(". You must must supply a \"1\" in the future values where applicable.");
    else
        text = QStringLiteral("You must supply the future values for M_") + name +
               QStringLiteral("; and then return to the Historical Data tab and supply the historical data.");
    m.releaseMsgBox();
    m.objMsgBox().Display(text, forms::vbOKOnly, QStringLiteral("FYI"));
    m.releaseMsgBox();
}
