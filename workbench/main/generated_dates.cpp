#include "workbench/main/generated_dates.h"

#include "common/foundation/periods.h"
#include "workbench/grids/observation_dates.h"

QStringList observationDates(const DateColumnCalendar& c, int first, int count) {
    QStringList texts;
    for (int n = first; n < first + count; ++n) {
        switch (c.seasonality) {
            case 7: texts << shortDateText(c.firstDay + n - 1); break;
            case 5: texts << shortDateText(workingDay(c.firstDay, n)); break;
            case 52: texts << shortDateText(c.firstDay + 7 * (n - 1)); break;
            default: {
                int16_t year = 0, period = 0;
                EndPeriod(static_cast<int16_t>(c.beginYear), static_cast<int16_t>(c.beginPeriod),
                          static_cast<int16_t>(c.seasonality), static_cast<int16_t>(n), year, period);
                if (c.seasonality == 1)
                    texts << QString::number(year);
                else if (c.yearFirst)
                    texts << QStringLiteral("%1/%2").arg(year).arg(period);
                else
                    texts << QStringLiteral("%1/%2").arg(period).arg(year);
            }
        }
    }
    return texts;
}
