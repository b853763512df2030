#include "common/import/leading_dates.h"

#include <QDate>
#include <QStringList>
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

}  // namespace

std::optional<LeadingDates> leadingDates(const data::Sheet& sheet) {
    if (sheet.rowCount() < 3) return std::nullopt;
    const int column = rowNumbers(sheet, 0) ? 1 : 0;
    std::vector<QDate> dates;
    for (int r = 1; r < sheet.rowCount(); ++r) {
        const std::optional<QDate> date = dateOf(sheet.cell(r, column));
        if (!date) return std::nullopt;
        dates.push_back(*date);
    }
    const int step = monthStep(dates);
    int16_t seasonality = 0;
    if (step == 1) seasonality = 12;
    else if (step == 3) seasonality = 4;
    else if (step == 12) seasonality = 1;
    if (seasonality == 0) return std::nullopt;
    const QDate first = dates.front();
    LeadingDates found;
    found.columns = column + 1;
    found.seasonality = seasonality;
    found.year = static_cast<int16_t>(first.year());
    found.period = static_cast<int16_t>(seasonality == 12 ? first.month() : seasonality == 4 ? (first.month() - 1) / 3 + 1 : 1);
    return found;
}

void dropLeadingColumns(data::Sheet& sheet, int columns) {
    for (auto& row : sheet.rows) row.erase(row.begin(), row.begin() + std::min<std::size_t>(row.size(), columns));
}

}  // namespace bulkimport
