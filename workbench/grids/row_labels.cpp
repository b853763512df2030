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
    if (calendar.seasonality == 7 && calendar.firstDay)
        label += QStringLiteral("   ") + shortDateText(*calendar.firstDay + period - 1);
    return label;
}

int16_t weekendSkip(int firstDay, int rows) {
    int counter = 0;
    for (int r = 2; r <= rows; ++r)
        if (isSaturday(firstDay + r - 1 + counter)) counter += 2;
    return static_cast<int16_t>(counter - 1);
}
