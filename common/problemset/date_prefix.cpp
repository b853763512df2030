/*
 * Reads, removes and builds the eight-character date prefix of series names. datePrefixDate is the
 * one test of what counts as a prefix, and the other name functions rely on it.
 */
#include "common/problemset/date_prefix.h"

namespace problemset {

namespace {

std::optional<int> twoDigits(const QString& text) {
    // Checking both characters keeps out texts such as "+1", which toInt would accept.
    if (text.size() != 2 || !text[0].isDigit() || !text[1].isDigit()) return std::nullopt;
    return text.toInt();
}

}  // namespace

std::optional<QDate> datePrefixDate(const QString& name) {
    if (!name.startsWith(QLatin1String("__"))) return std::nullopt;
    const auto month = twoDigits(name.mid(2, 2)), day = twoDigits(name.mid(4, 2)), yy = twoDigits(name.mid(6, 2));
    if (!month || !day || !yy) return std::nullopt;
    const QDate date((*yy >= 83 ? 1900 : 2000) + *yy, *month, *day);
    if (!date.isValid()) return std::nullopt;
    return date;
}

QString withoutInnerDatePrefix(const QString& name) {
    // Starts at 1 to leave a front prefix alone, and moves one character at a time, so
    // "D___010110" is matched at its second underscore.
    for (qsizetype at = name.indexOf(QLatin1String("__"), 1); at > 0; at = name.indexOf(QLatin1String("__"), at + 1))
        if (datePrefixDate(name.mid(at))) return name.left(at) + name.mid(at + 8);
    return name;
}

QString datedOutputName(const QDate& first, const QString& name) {
    const QString bare = withoutInnerDatePrefix(datePrefixDate(name) ? name.mid(8) : name);
    return QStringLiteral("__") + first.toString(QStringLiteral("MMddyy")) + bare.left(6);
}

// 2083 would be written as 83 and read back as 1983.
bool prefixHoldsDate(const QDate& first) { return first.year() >= 1991 && first.year() <= 2082; }

}  // namespace problemset
