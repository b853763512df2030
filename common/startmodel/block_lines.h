// The lines of one series block from its lambda line on, shared by the
// noise block and the transfer-function blocks: the left-side polynomials
// (AR, or the denominator) stand before the right-side ones (MA, or the
// numerator) on the parameter-count, powers and coefficients lines. Counts
// and powers stand right-aligned in 6 columns, lambda and coefficients in 12.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "common/startmodel/refusal.h"

namespace startmodel {

// The block as the checks leave it: texts of the fields and entries of the
// lists, the coefficients completed with ".0".
struct BlockTerms {
    QString lambda;
    QString left, diff, right;  // the three counts
    QStringList diffOps;        // the differencing powers
    QStringList leftParams, leftPowers, leftCoefs;
    QStringList rightParams, rightPowers, rightCoefs;
};

// The lambda line, the counts line, the differencing line when there is
// differencing, and the three polynomial lines when there are polynomials.
// At most `leftCounts` and `rightCounts` parameter counts and 15 powers and
// coefficients of each side reach the lines.
QStringList blockLines(const BlockTerms& b, int leftCounts, int rightCounts);

// A real in 12 columns: a text without a decimal point gets ".0" (the
// engine reads a real without one with four implied decimals), and only the
// first `keep` characters stay, so that column 1 stays blank.
QString realField(const QString& text, int keep);

// The count text the lines carry: "0" for an empty field, else the whole
// number the field reads.
QString countText(const QString& field);

// The field texts read back from a block's rows, from its lambda line (at
// `row`, which moves past the rows read): single values in their shortest
// form, lists as values each followed by one blank.
struct BlockTexts {
    QString lambda;  // formatted "#.00;-#.0"
    QString left, diff, right;
    QString diffOps;
    QString leftParams, leftPowers, leftCoefs;
    QString rightParams, rightPowers, rightCoefs;
};
BlockTexts readBlock(const QStringList& rows, qsizetype& row);
// The same texts in fields 2 to 12 of a page (lambda, differencing count and
// operators, the two sides' counts, parameters, powers and coefficients).
void putBlock(const BlockTexts& b, std::array<QString, 14>& fields);

// The lambda as the pages show a stored one: "#.00;-#.0" (1 as 1.00, 0.5 as
// .50, -0.5 as -.5).
QString storedLambda(double value);

// The walks the checks share. The powers of each polynomial (its count from
// `params`) rise strictly; false at the first pair that does not.
bool ascending(const QStringList& params, const QStringList& powers);
// The coefficient of every one-parameter polynomial (count entry exactly
// "1") lies within -limit..+limit; a lone "." is passed over.
bool oneParameterInRange(const QStringList& params, const QStringList& coefs, double limit);
// The sum of the counts of `params`' first `parts` entries.
double total(const QStringList& params, qsizetype parts);
// Appends ".0" to every entry without a decimal point.
void complete(QStringList& coefs);
// True when an entry is exactly ".".
bool loneDecimal(const QStringList& coefs);
// The coefficients the engine reads as written: each a number whose decimal
// point stands within the first 8 characters, which is all a line keeps.
bool wellFormed(const QStringList& coefs);

// The differencing powers of a field: digits gather in up to `count`
// parts; false (too many) when a digit or separator would open one more.
bool splitDifferencing(const QString& text, double count, QStringList& parts);

}  // namespace startmodel
