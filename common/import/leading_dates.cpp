#include "common/import/leading_dates.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace bulkimport {

namespace {

std::optional<QDate> dateOf(const QString& text) {
    for (const char* form : {"yyyy-MM-dd", "yyyy/MM/dd", "yyyy-M-d", "yyyy/M/d"}) {
        const QDate date = QDate::fromString(text.trimmed(), QLatin1String(form));
        if (date.isValid()) return date;
    }
    return std::nullopt;
}

// Row numbers 1, 2, 3, ... under an empty heading.
bool rowNumbers(const data::Sheet& sheet, int column) {
    if (!sheet.cell(0, column).trimmed().isEmpty()) return false;
    for (int r = 1; r < sheet.rowCount(); ++r)
        if (sheet.cell(r, column).trimmed() != QString::number(r)) return false;
    return true;
}

// Months between consecutive dates when they are all the same; 0 otherwise.
int monthStep(const std::vector<QDate>& dates) {
    int step = 0;
    for (std::size_t i = 1; i < dates.size(); ++i) {
        const int months = (dates[i].year() - dates[i - 1].year()) * 12 + dates[i].month() - dates[i - 1].month();
        if (months <= 0 || (step != 0 && months != step)) return 0;
        step = months;
    }
    return step;
}

// Dates a day apart give 7, a week apart 52; working days (Monday to
// Friday, the weekend passed over at least once) give 5; 0 otherwise.
int16_t daySeasonality(const std::vector<QDate>& dates) {
    bool days = true, weeks = true, workingDays = true, weekendPassed = false;
    for (std::size_t i = 0; i < dates.size(); ++i) {
        if (dates[i].dayOfWeek() > Qt::Friday) workingDays = false;
        if (i == 0) continue;
        const qint64 step = dates[i - 1].daysTo(dates[i]);
        days = days && step == 1;
        weeks = weeks && step == 7;
        const bool overWeekend = step == 3 && dates[i].dayOfWeek() == Qt::Monday;
        weekendPassed = weekendPassed || overWeekend;
        workingDays = workingDays && (step == 1 || overWeekend);
    }
    if (days) return 7;
    if (weeks) return 52;
    if (workingDays && weekendPassed) return 5;
    return 0;
}

int16_t monthSeasonality(int step) {
    switch (step) {
        case 1: return 12;
        case 3: return 4;
        case 12: return 1;
        default: return 0;
    }
}

}  // namespace

std::optional<LeadingDates> leadingDates(const data::Sheet& sheet) {
    if (sheet.rowCount() < 2) return std::nullopt;
    const int column = rowNumbers(sheet, 0) ? 1 : 0;
    std::vector<QDate> dates;
    // The first line holds the headings, unless it is dated too.
    const int firstRow = dateOf(sheet.cell(0, column)) ? 0 : 1;
    for (int r = firstRow; r < sheet.rowCount(); ++r) {
        const std::optional<QDate> date = dateOf(sheet.cell(r, column));
        if (!date) return std::nullopt;
        dates.push_back(*date);
    }
    if (dates.size() < 2) return std::nullopt;  // one date tells no spacing
    LeadingDates found;
    found.columns = column + 1;
    found.first = dates.front();
    const QDate& first = found.first;
    if (const int16_t byDay = daySeasonality(dates)) {
        found.seasonality = byDay;
        if (byDay == 52) {
            // The week of the year; the few days past its 52nd week count as the last.
            found.year = static_cast<int16_t>(first.year());
            found.period = static_cast<int16_t>(std::min(52, (first.dayOfYear() - 1) / 7 + 1));
        } else {
            // Daily and working-day sets count no years; their periods are the weekdays, 1 Monday.
            found.year = 1;
            found.period = static_cast<int16_t>(first.dayOfWeek());
        }
        return found;
    }
    found.seasonality = monthSeasonality(monthStep(dates));
    if (found.seasonality == 0) return std::nullopt;
    found.year = static_cast<int16_t>(first.year());
    found.period = static_cast<int16_t>(found.seasonality == 12 ? first.month()
                                        : found.seasonality == 4 ? (first.month() - 1) / 3 + 1
                                                                 : 1);
    return found;
}

void dropLeadingColumns(data::Sheet& sheet, int columns) {
    for (auto& row : sheet.rows) row.erase(row.begin(), row.begin() + std::min<std::size_t>(row.size(), columns));
}

}  // namespace bulkimport
