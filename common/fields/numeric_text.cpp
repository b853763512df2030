/*
 * Reads numbers from field text and turns them back into the forms that fields and the rules
 * buffer use. Reading rests on numberLength, which measures the leading number: valueOf takes
 * whatever was found, while isNumber demands that it cover the whole text. The numeric patterns go
 * through rounded() first, so signs and limits are mostly judged on the rounded value.
 */
#include "common/fields/numeric_text.h"

#include <cmath>

namespace wizard {

namespace {

// Inner blanks go too, so "1 000" reads as 1000.
QString withoutBlanks(const QString& text) {
    QString s;
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')) s += c;
    return s;
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Length of the leading number of `s` (0 when none) and, for &H/&O, its value.
qsizetype numberLength(const QString& s, double& value) {
    if (s.size() > 2 && s[0] == QLatin1Char('&')) {
        const QChar kind = s[1].toUpper();
        const int base = kind == QLatin1Char('H') ? 16 : kind == QLatin1Char('O') ? 8 : 0;
        if (base == 0) return 0;
        qsizetype i = 2;
        double v = 0;
        for (; i < s.size(); ++i) {
            bool ok = false;
            // Digits are taken one at a time: "&H1F" gives 1, then 1 * 16 + 15 = 31. In "&O18" the
            // 8 is no octal digit, so the value is 1 with length 3, and isNumber says no.
            const int digit = QString(s[i]).toInt(&ok, base);
            if (!ok) break;
            v = v * base + digit;
        }
        value = v;
        return i > 2 ? i : 0;
    }
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) ++i;
    // Counts digits on both sides of the stop, so ".5" and "5." are numbers, but "-" and "." are
    // not.
    qsizetype digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    // An exponent counts only if a digit follows: "2E" has length 1 and value 2, so valueOf
    // accepts it and isNumber does not.
    qsizetype end = i;
    if (i < s.size() && QStringLiteral("EeDd").contains(s[i])) {
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-'))) ++j;
        const qsizetype first = j;
        while (j < s.size() && isDigit(s[j])) ++j;
        if (j > first) end = j;
    }
    QString number = s.left(end);
    for (QChar& c : number)
        if (c == QLatin1Char('D') || c == QLatin1Char('d')) c = QLatin1Char('E');
    value = number.toDouble();
    return end;
}

}  // namespace

double valueOf(const QString& text) {
    double value = 0;
    return numberLength(withoutBlanks(text), value) > 0 ? value : 0.0;
}

bool isNumber(const QString& text) {
    const QString s = withoutBlanks(text);
    double value = 0;
    return !s.isEmpty() && numberLength(s, value) == s.size();
}

double rounded(double value, int decimals) {
    // Halves as the decimal text shows them: 99.95 is a half, though its
    // binary value lies just below.
    const double scale = std::pow(10.0, decimals);
    // Fifteen significant digits hide the binary error: 99.95 * 10 becomes the text "999.5", which
    // rounds to 1000 and gives 100.0.
    return std::round(QString::number(value * scale, 'g', 15).toDouble()) / scale;
}

QString twoDigitsOneDecimal(double value) {
    const double v = rounded(value, 1);
    QString digits = QString::number(std::fabs(v), 'f', 1);
    while (digits.indexOf(QLatin1Char('.')) < 2) digits.prepend(QLatin1Char('0'));
    return v < 0 ? QLatin1Char('-') + digits : digits;
}

// The value is already whole when it is cast, so the cast cuts nothing off; it must fit a long
// long.
QString wholeNumber(double value) { return QString::number(static_cast<long long>(rounded(value, 0))); }

QString wholeNumberOrEmpty(double value) {
    const long long n = static_cast<long long>(rounded(value, 0));
    return n == 0 ? QString() : QString::number(n);
}

// Only the zero before the stop goes: -0.5 becomes "-.5", while 10.0 keeps its digits.
QString oneDecimalNoZero(double value) {
    QString s = QString::number(rounded(value, 1), 'f', 1);
    if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
    if (s.startsWith(QLatin1String("-0."))) s.remove(1, 1);
    return s;
}

QString lambdaPattern(const QString& text) {
    if (!isNumber(text)) return text;
    const double v = valueOf(text);
    // Two decimals from zero up, one below: 0.5 becomes "0.50", and -0.25 becomes "-0.3", as
    // halves round away from zero.
    if (rounded(v, 2) >= 0) return QString::number(rounded(v, 2), 'f', 2);
    return QLatin1Char('-') + QString::number(std::fabs(rounded(v, 1)), 'f', 1);
}

QString flagValue(bool on) { return on ? QStringLiteral("   1") : QStringLiteral("   0"); }

bool flagIsOn(const QString& stored) { return stored.trimmed().endsWith(QLatin1Char('1')); }

QString rightJustified(int value) { return QString::number(value).rightJustified(4); }

QString firstFour(const QString& text) { return text.left(4); }

QString lastFour(const QString& text) { return text.right(4); }

QString wholeForm(const QString& text) {
    if (text.isEmpty() || text == QLatin1String(" ") || !isNumber(text)) return text;
    const double v = rounded(valueOf(text), 0);
    // The limit is tested after rounding: 9999.4 is written as 9999, but 9999.5 rounds to 10000
    // and stays as typed.
    if (v < 0 || v > 9999) return text;
    return rightJustified(static_cast<int>(v));
}

QString fractionForm(const QString& text) {
    if (text.isEmpty() || text == QLatin1String(" ")) return text;
    const double v = valueOf(text);
    // The number only decides the case; the characters come from the text. "0.25" and ".25" both
    // give " .25", and "0.5" gives " 0.5".
    if (v >= 0 && v <= 0.99) return QLatin1Char(' ') + text.right(3);
    return text;
}

QString poolForm(const QString& text) {
    if (text.isEmpty() || text == QLatin1String(" ")) return text;
    const double v = valueOf(text);
    // The cases keep typed digits in four columns: "7" takes three blanks, "12" two, and "120"
    // falls through to one.
    if (v >= 5 && v <= 9) return QStringLiteral("   ") + text.right(1);
    if (v >= 10 && v <= 99) return QStringLiteral("  ") + text.right(2);
    return QLatin1Char(' ') + text.right(3);
}

}  // namespace wizard
