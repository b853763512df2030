// A comma-delimited text file of bare numbers read into the historical
// grid as a new one-series problem set.
#include <QAction>
#include <QLocale>
#include <QMenu>

#include "common/controls/UpDown.h"
#include "common/foundation/cMsgBox.h"
#include "common/foundation/clFileInfo.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/periods.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "common/problemset/asc_format.h"
#include "platform/data/delimited_text.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/controls/menu_items.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"

namespace {

// Reads a comma-delimited file into a sheet, resets the shared problem-set data, then copies the
// numbers cell by cell into fpSpread1 as one series. The count is checked before the reset and the
// cells after it, so a bad cell is found when the earlier set is already gone. Begin year, begin
// period and seasonality are not read from the file; they must stand in the shared workbench data
// beforehand. bDataLoaded turns true only once the last cell is in.
constexpr int kWhite = 0xFFFFFF;

}  // namespace

// Returns 0 when the file is refused with a message. A load returns -1, and so does a reported
// RuntimeError, which is told apart by bExit being set and bDataLoaded staying false.
int16_t frmtamberly::LoadTextFileintoGrid(const clFileInfo& objFile) {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    setContext(QStringLiteral("LoadTextFileintoGrid"));
    bDataLoaded = false;
    int16_t result = -1;
    try {
        // Our own reader stands in for the text driver: no header line, "," between fields. One
        // line past what a problem set holds is enough to refuse the file, before anything is reset.
        data::TextLimits limits;
        limits.lines = problemset::kMaxObservations + 1;
        data::Sheet file;
        QString reason;
        if (!data::readDelimitedText(objFile.Drive() + objFile.FullPath() + objFile.FileName() + objFile.Ext(),
                                     QLatin1Char(','), file, reason, limits))
            throw forms::RuntimeError(forms::ERR_FILE_NOT_FOUND, reason);
        const int records = file.rowCount(), fields = file.columnCount();
        if (records > problemset::kMaxObservations) {
            forms::MsgBox(QStringLiteral("The file holds more than the %1 observations a problem set may hold; "
                                         "the file will not be loaded.")
                              .arg(problemset::kMaxObservations),
                          forms::vbOKOnly, QStringLiteral("Veltrix Load Text file"));
            m.releaseMsgBox();
            return 0;
        }
        d.iObjectives.assign(3, 0);
        d.iObjectives(3) = 13;
        d.DataProp.assign(8, 0);
        d.iDataTypes.assign(150, 0);
        // Clearing iMOdelP also marks the new set as not yet run: mnu_ACF_Graph_Click takes
        // element 6 above zero as the sign of a run.
        d.iMOdelP.assign(20, 0);

        clSeriesProperties& p = m.objSeriesProperties();
        fpSpread1->setMaxRows(records);
        p.setNumberOfObservations(static_cast<int16_t>(records));
        p.NumberOfForecastsReturned = 0;
        p.Dirty = false;
        fpSpread1->setMaxCols(fields);

        p.setNumberOfSeries(1);
        p.BeginningYear = QString::number(d.iBeginYear);
        p.BeginningPeriod = d.iBeginPeriod;
        p.setSeasonality(d.iSeasonality);
        p.NumberOfRetainedValues = p.NumberOfFurtureValues = 0;
        // Three full seasons are forecast at first, so a seasonality of 12 gives 36.
        p.NumberOfForecasts = static_cast<int16_t>(3 * d.iSeasonality);
        udObservations->setValue(records);
        const int16_t props[] = {p.NumberOfSeries(), p.Seasonality(), d.iBeginYear, p.BeginningPeriod,
                                 p.NumberOfObservations(), 0, 0, p.NumberOfForecasts};
        for (int i = 1; i <= 8; ++i) d.DataProp(i) = props[i - 1];
        // The one extra character is for the slash in the row label: year 2001 with period 10
        // needs 4 + 2 + 1 = 7.
        fpSpread1->setColWidth(0, QString::number(d.iBeginYear).size() + QString::number(d.iBeginPeriod).size() + 1);

        int longest = 0;
        for (int r = 1; r <= records; ++r) {
            int16_t year = 0, period = 0;
            EndPeriod(d.iBeginYear, d.iBeginPeriod, d.iSeasonality, static_cast<int16_t>(r), year, period);
            for (int i = 1; i <= fields; ++i) {
                const QString text = file.cell(r - 1, i - 1).trimmed();
                bool number = false;
                // The C locale keeps the point as decimal mark whatever the user's settings. Empty
                // text fails the conversion too, so blanks and words both end in the branch below.
                const double value = QLocale::c().toDouble(text, &number);
                if (!number) {
                    forms::MsgBox(text.isEmpty() ? QStringLiteral("A blank has been detected in the data, the file "
                                                                  "will not be loaded.")
                                                 : QStringLiteral("Input file is not in the correct format"),
                                  forms::vbOKCancel, QStringLiteral("Veltrix Load Text file"));
                    // The grid is cut at the offending row, so for a bad cell in record 5 the rows
                    // 1 to 5 remain.
                    fpSpread1->setMaxRows(r);
                    udObservations->setValue(r);
                    tabManager->Hideall();
                    m.releaseMsgBox();
                    return 0;
                }
                fpSpread1->setCellValue(i, r, value);
                fpSpread1->setCol(i);
                fpSpread1->setRow(r);
                fpSpread1->setBackColor(kWhite);
                longest = std::max(longest, static_cast<int>(text.size()));
            }
            // Grid rows count from 1 while the sheet's cells count from 0; grid row and column 0
            // hold the labels.
            fpSpread1->setCellText(0, r, QString::number(year) + QLatin1Char('/') + QString::number(period));
        }
        fpSpread1->setCellText(1, 0, d.sDataName);
        fpSpread1->setColWidth(1, std::max(static_cast<int>(d.sDataName.trimmed().size()), longest));
        bDataLoaded = true;

        // The Series menu for the one series.
        offer(mnu_series->menuAction(), true);
        mnu_series_properties->setVisible(false);
        offer(mnu_series_add_userdef, true);
        setItemEnabled(mnu_series_delete, p.NumberOfSeries() > 1);
        const int s = d.iSeasonality;
        offer(mnu_series_add_holidays, s == 52 || s == 7 || s == 5 || s == 12);
    } catch (const forms::RuntimeError& error) {
        // A file that cannot be read arrives here with the reader's reason.
        ReportError(error);
        m.bExit = true;
    }
    m.releaseMsgBox();
    return result;
}
