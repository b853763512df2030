/*
 * Converts between day numbers and month/day/year texts, and gives nothing for a text that fails
 * one of the checks.
 */
#include "workbench/grids/observation_dates.h"

#include <QStringList>

#include "common/problemset/date_prefix.h"

namespace {

// A field of digits only, as a number.
std::optional<int> digits(const QString& text) {
    // An empty field would pass the loop untested; the loop itself keeps out signs and blanks,
    // which toInt would accept.
    if (text.isEmpty()) return std::nullopt;
    for (const QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return std::nullopt;
    return text.toInt();
}

}  // namespace

QString shortDateText(int day) { return dateOfDay(day).toString(QStringLiteral("MM/dd/yyyy")); }

std::optional<int> dayOfDateText(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    // A two-digit year, as in 3/15/09, is refused and not completed to a century.
    if (parts.size() != 3 || parts[2].size() != 4) return std::nullopt;
    const auto month = digits(parts[0]), day = digits(parts[1]), year = digits(parts[2]);
    if (!month || !day || !year) return std::nullopt;
    const QDate date(*year, *month, *day);
    // 2/30/2009 passes the digit tests but is no calendar day.
    if (!date.isValid()) return std::nullopt;
    return dayNumber(date);
}

std::optional<QString> datePrefixText(const QString& name) {
    const std::optional<QDate> date = problemset::datePrefixDate(name);
    if (!date) return std::nullopt;
    return date->toString(QStringLiteral("MM/dd/yyyy"));
}
