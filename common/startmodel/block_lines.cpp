/*
 * Converts a starting-model block between its page texts and the fixed-column lines of a file.
 * blockLines writes and readBlock reads the same sequence: lambda, counts, differencing operators,
 * parameters, powers, coefficients, with the later lines present only when the counts call for
 * them. A change to a width, an order or an early return on one side needs the same change on the
 * other. The remaining functions split and check the lists the user enters, before they are
 * written.
 */
#include "common/startmodel/block_lines.h"

#include <QRegularExpression>

#include "common/fields/numeric_text.h"
#include "common/startmodel/field_text.h"

namespace startmodel {

namespace {

constexpr int kIntegerWidth = 6;
constexpr int kRealWidth = 12;
constexpr qsizetype kPerSide = 15;  // powers and coefficients of one side on a line
constexpr int kCut = 8;             // characters of a coefficient that reach the line

// A whole-number entry as the line carries it: its value, so that leading
// zeros or trailing letters do not push the field out of its columns.
QString integerField(const QString& value) {
    return rightAligned(value.trimmed().isEmpty() ? QString() : wholeText(number(value)), kIntegerWidth);
}

QString withoutTrailingBlanks(QString s) {
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

// Trailing blanks go so that the right side's fields start directly after the last left one, where
// readBlock looks for them. With two left entries the right side starts at column 13; with none,
// at column 1.
QString integerPart(const QStringList& entries, qsizetype n) {
    QString part;
    for (qsizetype i = 0; i < n; ++i) part += integerField(entry(entries, i));
    return withoutTrailingBlanks(part);
}

QString realPart(const QStringList& entries, qsizetype n) {
    QString part;
    // The cut comes before the alignment, so a long coefficient loses its last characters and
    // never pushes the next field out of its columns.
    for (qsizetype i = 0; i < n; ++i) part += rightAligned(entry(entries, i).trimmed().left(kCut), kRealWidth);
    return withoutTrailingBlanks(part);
}

// `n` values from consecutive fields of `width` columns, each followed by a blank.
QString listFrom(const QString& line, qsizetype& field, long long n, int width) {
    // The caller's `field` moves along, so a second call on the same line goes on where the first
    // stopped. Columns count from 1: field 2 of width 6 is columns 13 to 18.
    QString list;
    for (long long i = 0; i < n; ++i, ++field) {
        const int from = static_cast<int>(field) * width + 1;
        list += shortText(number(columns(line, from, from + width - 1))) + QLatin1Char(' ');
    }
    return list;
}

// The row number advances even past the end, where the line reads as empty, so a short file gives
// empty fields instead of an index error.
QString rowAt(const QStringList& rows, qsizetype& row) { return row < rows.size() ? rows[row++] : (++row, QString()); }

}  // namespace

QString realField(const QString& text, int keep) {
    QString t = text.trimmed();
    // A whole number gets its decimal point here: "2" becomes "2.0". The cut to `keep` characters
    // follows, so the addition counts towards it.
    if (!t.isEmpty() && !t.contains(QLatin1Char('.'))) t += QStringLiteral(".0");
    return rightAligned(t.left(keep), kRealWidth);
}

QString countText(const QString& field) {
    return field.trimmed().isEmpty() ? QStringLiteral("0") : wholeText(number(field));
}

QStringList blockLines(const BlockTerms& b, int leftCounts, int rightCounts) {
    const QString blanks5(5, QLatin1Char(' '));
    const QString left = countText(b.left), diff = countText(b.diff), right = countText(b.right);
    QStringList lines;
    // Keeping 11 of 12 characters leaves a blank in front of lambda. The nine blanks and "0.0"
    // fill a second field of 12 columns.
    lines << realField(b.lambda, kRealWidth - 1) + QString(9, QLatin1Char(' ')) + QStringLiteral("0.0");
    // Five blanks and a one-digit count make each six-column field that readBlock takes, so the
    // counts must stay below 10.
    lines << blanks5 + left + blanks5 + diff + blanks5 + right;
    if (diff != QLatin1String("0")) {
        QString line;
        for (qsizetype i = 0; i < 4; ++i) line += integerField(entry(b.diffOps, i));
        lines << line;
    }
    // Without parameters on either side the block ends here; readBlock stops at the same point, so
    // the next row belongs to whatever follows.
    if (left == QLatin1String("0") && right == QLatin1String("0")) return lines;
    lines << integerPart(b.leftParams, leftCounts) + integerPart(b.rightParams, rightCounts);
    lines << integerPart(b.leftPowers, kPerSide) + integerPart(b.rightPowers, kPerSide);
    lines << realPart(b.leftCoefs, kPerSide) + realPart(b.rightCoefs, kPerSide);
    return lines;
}

QString storedLambda(double value) {
    QString s = wizard::lambdaPattern(shortText(value));
    // Drops the zero before the point but keeps the sign: "0.5" becomes ".5" and "-0.5" becomes
    // "-.5".
    if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0."))) s.remove(1, 1);
    return s;
}

// Fills fields 2 to 12 and leaves 0, 1 and 13 as they were. The differencing count comes before
// the left count here, while the file's counts line has left first.
void putBlock(const BlockTexts& b, std::array<QString, 14>& f) {
    f[2] = b.lambda;
    f[3] = b.diff;
    f[4] = b.diffOps;
    f[5] = b.left;
    f[6] = b.right;
    f[7] = b.leftParams;
    f[8] = b.leftPowers;
    f[9] = b.leftCoefs;
    f[10] = b.rightParams;
    f[11] = b.rightPowers;
    f[12] = b.rightCoefs;
}

// On return `row` stands after the last line the block used, ready for the next block.
BlockTexts readBlock(const QStringList& rows, qsizetype& row) {
    BlockTexts t;
    t.lambda = storedLambda(number(columns(rowAt(rows, row), 1, 12)));
    const QString counts = rowAt(rows, row);
    const double left = number(columns(counts, 1, 6)), diff = number(columns(counts, 7, 12)),
                 right = number(columns(counts, 13, 18));
    t.left = shortText(left);
    t.diff = shortText(diff);
    t.right = shortText(right);
    if (left == 0 && diff == 0 && right == 0) return t;
    qsizetype field = 0;
    if (diff > 0) t.diffOps = listFrom(rowAt(rows, row), field, static_cast<long long>(diff), kIntegerWidth);
    if (left == 0 && right == 0) return t;
    const QString params = rowAt(rows, row);
    // Each new line starts again at field 0; between the left and right lists of one line the
    // field must not be reset.
    field = 0;
    t.leftParams = listFrom(params, field, static_cast<long long>(left), kIntegerWidth);
    t.rightParams = listFrom(params, field, static_cast<long long>(right), kIntegerWidth);
    // The parameter counts add up to the number of powers and coefficients on that side: "1 2 "
    // means three of each. The 1000 only bounds how many entries are added.
    const auto sum = [](const QString& list) { return static_cast<long long>(total(list.split(QLatin1Char(' ')), 1000)); };
    const long long nLeft = sum(t.leftParams), nRight = sum(t.rightParams);
    const QString powers = rowAt(rows, row);
    field = 0;
    t.leftPowers = listFrom(powers, field, nLeft, kIntegerWidth);
    t.rightPowers = listFrom(powers, field, nRight, kIntegerWidth);
    const QString coefs = rowAt(rows, row);
    field = 0;
    t.leftCoefs = listFrom(coefs, field, nLeft, kRealWidth);
    t.rightCoefs = listFrom(coefs, field, nRight, kRealWidth);
    return t;
}

// Powers must rise strictly within each factor, while a new factor may start lower. With params 2,
// 1 and powers 1, 3, 2 only 1 and 3 are compared, so the lists pass; 3, 3 in one factor fails.
bool ascending(const QStringList& params, const QStringList& powers) {
    qsizetype w = 0;
    for (const QString& count : params) {
        const double n = number(count);
        for (qsizetype j = 0;; ++j) {
            if (j + 1 > n - 1) {
                ++w;
                break;
            }
            if (number(entry(powers, w)) >= number(entry(powers, w + 1))) return false;
            ++w;
        }
    }
    return true;
}

// Tests only the factors with a single parameter, both limits included; `c` skips the coefficients
// of larger ones. With params 2, 1 the third coefficient is the one tested. A lone "." is passed
// over, as loneDecimal finds it.
bool oneParameterInRange(const QStringList& params, const QStringList& coefs, double limit) {
    qsizetype c = 0;
    for (const QString& count : params) {
        if (count == QLatin1String("1")) {
            const QString coef = entry(coefs, c);
            const double v = number(coef);
            if (coef != QLatin1String(".") && (v < -limit || v > limit)) return false;
            ++c;
        } else {
            c += static_cast<qsizetype>(number(count.trimmed()));
        }
    }
    return true;
}

double total(const QStringList& params, qsizetype parts) {
    double sum = 0;
    for (qsizetype i = 0; i < parts && i < params.size(); ++i) sum += number(params[i]);
    return sum;
}

// wellFormed demands a point, so a whole coefficient such as "1" passes there only once this has
// made it "1.0".
void complete(QStringList& coefs) {
    for (QString& c : coefs)
        if (!c.trimmed().contains(QLatin1Char('.'))) c += QStringLiteral(".0");
}

// Needed beside wellFormed, whose pattern lets a lone "." through because the digits on both sides
// are optional.
bool loneDecimal(const QStringList& coefs) { return coefs.contains(QStringLiteral(".")); }

bool wellFormed(const QStringList& coefs) {
    static const QRegularExpression form(QStringLiteral("^-?[0-9]*\\.[0-9]*$"));
    for (const QString& c : coefs) {
        const QString t = c.trimmed();
        // The point must be among the eight characters realPart keeps: "1234567.5" still shows its
        // point after the cut, "12345678.5" would lose it and read as a whole number.
        if (!form.match(t).hasMatch() || t == QLatin1String("-.") || t.indexOf(QLatin1Char('.')) >= kCut) return false;
    }
    return true;
}

bool splitDifferencing(const QString& text, double count, QStringList& parts) {
    // The list starts with one empty part, so even an empty text gives a size of 1.
    parts = QStringList{QString()};
    for (QChar c : text.trimmed()) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (digit || c == QLatin1Char(',') || c == QLatin1Char(';')) {
            // Stops as soon as a character would belong to a part beyond the count. "1,12" passes
            // for a count of 2; for a count of 1 it fails at the digit after the comma.
            if (static_cast<double>(parts.size() - 1) > count - 1) return false;
            if (digit) parts.back() += c;
            else parts << QString();
        } else if (!parts.back().isEmpty()) {
            // Any other character ends a part only if that part holds something, so the blank in
            // "1, 12" adds no empty part.
            parts << QString();
        }
    }
    return true;
}

}  // namespace startmodel
