#include "workbench/grids/observation_dates.h"

#include <QStringList>

#include "common/problemset/date_prefix.h"

namespace {

const QDate& dayZero() {
    static const QDate zero(1899, 12, 30);
    return zero;
}

// A field of digits only, as a number.
std::optional<int> digits(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    for (const QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return std::nullopt;
    return text.toInt();
}

}  // namespace

int dayNumber(const QDate& date) { return static_cast<int>(dayZero().daysTo(date)); }

QDate dateOfDay(int day) { return dayZero().addDays(day); }

bool isSaturday(int day) { return dateOfDay(day).dayOfWeek() == Qt::Saturday; }

int workingDay(int firstDay, int n) {
    int day = firstDay;
    int steps = n - 1;
    // A first day on a weekend is followed by the days up to the Monday.
    while (steps > 0 && dateOfDay(day).dayOfWeek() >= Qt::Saturday) {
        ++day;
        --steps;
    }
    if (steps <= 0) return day;
    // From a weekday on, five observations make a week.
    const int weekday = dateOfDay(day).dayOfWeek() - Qt::Monday;  // 0 Monday to 4 Friday
    const int reached = weekday + steps;
    return day - weekday + 7 * (reached / 5) + reached % 5;
}

QString shortDateText(int day) { return dateOfDay(day).toString(QStringLiteral("MM/dd/yyyy")); }

std::optional<int> dayOfDateText(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3 || parts[2].size() != 4) return std::nullopt;
    const auto month = digits(parts[0]), day = digits(parts[1]), year = digits(parts[2]);
    if (!month || !day || !year) return std::nullopt;
    const QDate date(*year, *month, *day);
    if (!date.isValid()) return std::nullopt;
    return dayNumber(date);
}

std::optional<QString> datePrefixText(const QString& name) {
    const std::optional<QDate> date = problemset::datePrefixDate(name);
    if (!date) return std::nullopt;
    return date->toString(QStringLiteral("MM/dd/yyyy"));
}
