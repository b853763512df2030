// The readings of a starting-model field's text that the checks use, the
// splitting of a list field into its entries, and the fixed-width fields of
// the model lines.
#pragma once

#include <QString>
#include <QStringList>

namespace startmodel {

// The empty text or a single blank (a field's initial text).
bool isBlank(const QString& text);
// Sorts after a single blank by character codes: anything but the empty
// text, a single blank or a text that begins with a control character.
bool isFilled(const QString& text);
// A count field's trimmed text sorts after "0" by character codes.
bool aboveZero(const QString& text);

// The entries of a list field's trimmed text: a value character (a digit;
// with signs also "-" and ".") joins the current entry, "," or ";" always
// opens the next one, any other character opens it only when the current
// entry holds something. An empty text gives one empty entry.
QStringList splitList(const QString& text, bool signs);

// The entry at i, the empty text past the end.
QString entry(const QStringList& list, qsizetype i);

// The value of the leading number of a text (blanks anywhere ignored).
double number(const QString& text);
// A whole number as text: "2" for 2, "12" for 12.0.
QString wholeText(double value);
// The shortest decimal form of a number read back from a model line.
QString shortText(double value);

// `value` right-aligned in `width` columns.
QString rightAligned(const QString& value, int width);
// Columns from..to (1-based, inclusive) of a line, blanks where it is short.
QString columns(const QString& line, int from, int to);

}  // namespace startmodel
