/*
 * Builds the label text from period arithmetic and, when the first day is known, from day numbers.
 */
#include "workbench/grids/row_labels.h"

#include "common/foundation/periods.h"
#include "workbench/grids/observation_dates.h"

QString labelColumnHeader(bool dateKnown) {
    return dateKnown ? QStringLiteral("Period/Major,Minor/Date") : QStringLiteral("Period/Major,Minor");
}

QString periodLabel(const LabelCalendar& calendar, int16_t period) {
    int16_t year = 0, minor = 0;
    EndPeriod(calendar.beginYear, calendar.beginPeriod, calendar.seasonality, period, year, minor);
    QString label = QString::number(period).rightJustified(5, QLatin1Char(' ')) + QStringLiteral("   ") +
                    QString::number(year);
    if (calendar.seasonality != 1) label += QLatin1Char('/') + QString::number(minor);
    // Period 1 is the first day itself, hence the 1 taken off.
    if (calendar.firstDay && calendar.seasonality == 7)
        label += QStringLiteral("   ") + shortDateText(*calendar.firstDay + period - 1);
    if (calendar.firstDay && calendar.seasonality == 5)
        label += QStringLiteral("   ") + shortDateText(workingDay(*calendar.firstDay, period));
    return label;
}

int16_t weekendSkip(int firstDay, int rows) {
    // The days the last row lies beyond a count without weekends.
    const int counter = rows < 1 ? 0 : workingDay(firstDay, rows) - (firstDay + rows - 1);
    // From a Monday, six rows end on the next Monday, 7 days on where a plain count gives 5: the
    // counter is 2 and the result 1. No rows give -1.
    return static_cast<int16_t>(counter - 1);
}
