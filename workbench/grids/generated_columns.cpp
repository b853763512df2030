/*
 * Adds computed columns to a data grid and reads dates back from cell texts. trailingBlockStart
 * looks through the row 0 headers for the block at the right end, and its result suits
 * insertSeriesColumn directly: an index inserts in front of that block, 0 appends.
 * appendDateColumn adds its column after all the others, and dateOfCellText turns a date or month
 * text into a calendar date.
 */
#include "workbench/grids/generated_columns.h"

#include <algorithm>

#include "common/calendar/us_holidays.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/grids/grid_formats.h"
#include "workbench/grids/observation_dates.h"

namespace {
constexpr int kGrey = 12632256;
}

bool isTrailingGeneratedHeader(const QString& header) {
    const QString name = header.trimmed();
    if (name == QLatin1String("DATE")) return true;
    if (name == QLatin1String("M_MARDIGRAS")) return false;
    return vxcal::holidayByName(name.toStdString()).has_value();
}

int trailingBlockStart(const SpreadGrid& grid, int first) {
    for (int col = first; col <= grid.MaxCols(); ++col)
        if (isTrailingGeneratedHeader(grid.cellText(col, 0))) return col;
    return 0;
}

int insertSeriesColumn(SpreadGrid& grid, int col, const QString& name, int decimals, double maximum) {
    grid.setMaxCols(grid.MaxCols() + 1);
    if (col <= 0) {
        col = grid.MaxCols();
    } else {
        // insertColumn takes no position, so the current cell is moved to the target column first.
        grid.setCol(col);
        grid.setRow(0);
        grid.insertColumn();
    }
    grid.setColumnHidden(col, true);
    // A grid without value rows would give a block from row 1 to row 0; only the header is set up
    // then.
    if (grid.MaxRows() >= 1)
        formatNumberBlock(grid, col, 1, col, grid.MaxRows(), decimals, maximum);
    for (int row = 1; row <= grid.MaxRows(); ++row) grid.setCellText(col, row, QStringLiteral("0"));
    grid.setColumnHidden(col, false);
    inBlock(grid, col, 0, col, 0, [&] {
        grid.setBackColor(kGrey);
        grid.setCellType(CELL_TEXT);
        grid.setAlignment(ALIGN_CENTRE);
    });
    grid.setCellText(col, 0, name);
    // Measured once the header and the zeros are in place: an 11-character name with a text width
    // of 5 gives max(11, 9) = 11.
    grid.setColWidth(col, std::max<double>(name.size(), grid.textWidth(col) + 4));
    return col;
}

void appendDateColumn(SpreadGrid& grid, const QStringList& texts, bool grey) {
    grid.setMaxCols(grid.MaxCols() + 1);
    const int col = grid.MaxCols();
    grid.setCellText(col, 0, QStringLiteral("DATE"));
    if (grid.MaxRows() >= 1)
        inBlock(grid, col, 1, col, grid.MaxRows(), [&] {
            grid.setCellType(CELL_TEXT);
            grid.setAlignment(ALIGN_CENTRE);
            if (grey) {
                grid.setBackColor(kGrey);
                grid.setFormatted(1);
            }
        });
    grid.setColWidth(col, 10);
    // Stops at the shorter of the two: with 10 rows and 8 texts, rows 9 and 10 get no text.
    for (int row = 1; row <= grid.MaxRows() && row <= texts.size(); ++row) grid.setCellText(col, row, texts[row - 1]);
    lockColumn(grid, col);
}

std::optional<vxcal::CivilDate> dateOfCellText(const QString& text) {
    const QString t = text.trimmed();
    if (const std::optional<int> day = dayOfDateText(t)) {
        const QDate date = dateOfDay(*day);
        return vxcal::CivilDate{date.year(), date.month(), date.day()};
    }
    const QStringList parts = t.split(QLatin1Char('/'));
    // Reached only when dayOfDateText did not read the text. "3/2001" has a short first part, so 3
    // is the month and the result is 1 March 2001; "2001/3" gives the same. "13/2001" fails the
    // month range and gives none.
    if (parts.size() != 2) return std::nullopt;
    bool okA = false, okB = false;
    const int a = parts[0].toInt(&okA), b = parts[1].toInt(&okB);
    if (!okA || !okB) return std::nullopt;
    // A year has four digits; the other number is the month.
    const bool yearFirst = parts[0].size() >= 3;
    const int year = yearFirst ? a : b, month = yearFirst ? b : a;
    if (month < 1 || month > 12) return std::nullopt;
    return vxcal::CivilDate{year, month, 1};
}
