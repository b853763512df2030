/*
 * Turns the raw text of a page field into what the checks compare, and numbers back into text for
 * fixed-width lines. The blank, filled and above-zero tests compare character codes, not parsed
 * values, while number() hands the text to the wizard's numeric reader.
 */
#include "common/startmodel/field_text.h"

#include <cmath>

#include "common/fields/numeric_text.h"

namespace startmodel {

bool isBlank(const QString& text) { return text.isEmpty() || text == QLatin1String(" "); }

bool isFilled(const QString& text) { return QString::compare(text, QLatin1String(" ")) > 0; }

bool aboveZero(const QString& text) { return QString::compare(text.trimmed(), QLatin1String("0")) > 0; }

QStringList splitList(const QString& text, bool signs) {
    QStringList entries{QString()};
    for (QChar c : text.trimmed()) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool value = digit || (signs && (c == QLatin1Char('-') || c == QLatin1Char('.')));
        // In "1, 2" the comma opens the second entry and the blank after it opens none, giving 1
        // and 2; "1 ,2" gives 1, an empty entry and 2.
        if (value) entries.back() += c;
        else if (c == QLatin1Char(',') || c == QLatin1Char(';') || !entries.back().isEmpty()) entries << QString();
    }
    return entries;
}

QString entry(const QStringList& list, qsizetype i) { return i < list.size() ? list[i] : QString(); }

double number(const QString& text) { return wizard::valueOf(text); }

QString wholeText(double value) { return QString::number(static_cast<long long>(value)); }

QString shortText(double value) { return QString::number(value, 'g', 15); }

QString rightAligned(const QString& value, int width) { return value.rightJustified(width, QLatin1Char(' ')); }

QString columns(const QString& line, int from, int to) {
    return line.mid(from - 1, to - from + 1).leftJustified(to - from + 1, QLatin1Char(' '));
}

}  // namespace startmodel
