/*
 * Checks the noise page's boxes, turns them into model lines and reads such lines back into boxes.
 * checkNoise tests ranges and presence first, then parses the differencing powers, the AR lists
 * and the MA lists into the block terms, stopping at the first refusal. noiseLines takes those
 * terms together with the boxes, so it must follow a check that passed, under the same rules.
 * noiseFromLines goes the other way and needs no terms.
 */
#include "common/startmodel/noise_model.h"

#include "common/startmodel/block_checks.h"
#include "common/startmodel/field_text.h"

namespace startmodel {

namespace {

// What one powers or coefficients line can carry: 15 of each side, and 25
// values in all, which is what the engine reads from one line.
constexpr double kSideMost = 15, kLineMost = 25;

QString since(const QString& count, const char* kind, const char* ending) {
    return QStringLiteral("Since you have indicated there are ") + count + QLatin1Char(' ') + QLatin1String(kind) +
           QStringLiteral(" Polynomial(s), you ") + QLatin1String(ending);
}

// splitList without signs treats "-" and "." as separators, so "1.5" would become the two entries
// 1 and 5 and "-3" would become 3. This test has to see the raw text before it is split.
bool signOrPoint(const QString& text) {
    const QString t = text.trimmed();
    return t.contains(QLatin1Char('-')) || t.contains(QLatin1Char('.'));
}

// The rules of one polynomial family (AR or MA) from the parsing of its
// parameter counts on.
struct Family {
    const char* kind;   // "AR" or "MA"
    int params, powers, coefs;  // field numbers
    const char* eachOf;         // the ending of the parameters-for-each message
    // A reference, so the title must outlive the Family; the callers pass the namespace-level
    // constants.
    const QString& decimalTitle;
    double limit;               // of a one-parameter polynomial's coefficient
};

// `before` counts the parameters of the family that stands before it on the
// lines (the AR ones for the MA family).
Verdict checkFamily(const NoiseFields& f, const QString& count, const Family& k, double before, QStringList& params,
                    QStringList& powers, QStringList& coefs) {
    const QString kind = QLatin1String(k.kind);
    // The lists are split even for an absent family, so the rules that make sense only with
    // polynomials test this flag. An empty box then gives a list of one empty entry, not an empty
    // list.
    const bool present = aboveZero(count);
    params = splitList(f[static_cast<std::size_t>(k.params)], false);
    if (present && number(count) != static_cast<double>(params.size()))
        return refuse(total(count, "") + QLatin1Char(' ') + kind + QStringLiteral(" Polynomial(s), you must enter Parameters for each of the ") +
                          count + QLatin1Char(' ') + QLatin1String(k.eachOf),
                      kInformation, k.params);
    if (present)
        for (const QString& p : params)
            if (number(p) < 1 || number(p) > 15)
                return refuse(QStringLiteral("The range for number of parameters in each ") + kind + QStringLiteral(" polynomial is 1 to 15."),
                              kRangeError, k.params);
    // A model has at most 4 polynomials, so the first 4 entries cover the whole family. Counts of
    // "1,2" give 3, the number of powers and of coefficients required below.
    const double n = startmodel::total(params, 4);
    if (present && n > kSideMost)
        return refuse(QStringLiteral("The starting-model file holds at most 15 parameters for all ") + kind + QStringLiteral(" Polynomials."),
                      kRangeError, k.params);
    // Can fail only for the MA family, as the AR call passes 0 for before. With 15 AR parameters,
    // 10 MA ones still fit and an eleventh is refused at the MA box.
    if (present && before + n > kLineMost)
        return refuse(QStringLiteral("The starting-model file holds at most 25 parameters for all AR and MA Polynomials together."),
                      kRangeError, k.params);
    const QString pn = wholeText(n);
    powers = splitList(f[static_cast<std::size_t>(k.powers)], false);
    if (present && n != static_cast<double>(powers.size()))
        return refuse(total(pn, " Parameter(s) for all ") + kind +
                          QStringLiteral(" Polynomial(s), you must enter a like number of Back Order Powers."),
                      kInformation, k.powers);
    // The order starts afresh with each polynomial: counts "2,1" with powers "1,12,1" pass,
    // because the last 1 belongs to the second polynomial. The sizes were matched just above, so
    // each power has its place.
    if (present && !ascending(params, powers))
        return refuse(QStringLiteral("Back Order Powers within a polynomial must be in ascending order."), kInformation, k.powers);
    // Empty entries are passed over because an absent family's empty box still yields one.
    for (const QString& p : powers)
        if (!p.isEmpty() && (number(p) < 1 || number(p) > 104))
            return refuse(QStringLiteral("All ") + kind + QStringLiteral(" Polynomial Back Order Powers must be positive integers from 1 to 104."),
                          kRangeError, k.powers);
    coefs = splitList(f[static_cast<std::size_t>(k.coefs)], true);
    // Runs before the number of coefficients is compared, so a value out of range is reported
    // ahead of a missing one.
    if (!oneParameterInRange(params, coefs, k.limit)) {
        const QString limit = wholeText(k.limit);
        return refuse(QStringLiteral("When there is only one (1) parameter in the polynomial, the range for the ") + kind +
                          QStringLiteral(" coefficent is -") + limit + QStringLiteral(" to +") + limit + QLatin1Char('.'),
                      kRangeError, k.coefs);
    }
    if (!present) return std::nullopt;
    if (n != static_cast<double>(coefs.size()))
        return refuse(total(pn, " Parameter(s) for all ") + kind + QStringLiteral(" Polynomial(s), you must enter a like number of coefficients."),
                      kInformation, k.coefs);
    // Completion comes before the form test, which wants a decimal point: "5" becomes "5.0". A
    // lone "." already has its point, stays as it is and is caught by the next test with a message
    // of its own.
    complete(coefs);
    if (loneDecimal(coefs))
        return refuse(QStringLiteral("You have entered a decimal (.) without a coefficient number."), k.decimalTitle, k.coefs);
    if (!wellFormed(coefs))
        return refuse(QStringLiteral("All coefficients must be numbers with their decimal point within the first 8 characters."),
                      kInputError, k.coefs);
    return std::nullopt;
}

}  // namespace

Verdict checkNoise(const NoiseFields& f, BlockTerms& t, const NoiseRules& rules) {
    // Drops the lists of an earlier check, so a refusal cannot leave old values beside newly
    // parsed ones.
    t = BlockTerms{};
    const auto num = [&](int i) { return number(f[static_cast<std::size_t>(i)]); };
    const auto blank = [&](int i) { return isBlank(f[static_cast<std::size_t>(i)]); };
    const auto filled = [&](int i) { return isFilled(f[static_cast<std::size_t>(i)]); };
    const QString D = f[3].trimmed(), A = f[5].trimmed(), M = f[6].trimmed();
    const QString alsoFour = QLatin1String(rules.alsoWord) + QStringLiteral(", the maximum number of polynomials (AR + MA) in a model is 4.");

    // A negative constant counts as none.
    if (rules.constantRule && num(13) == 1 && num(1) <= 0 && num(3) <= 0 && num(5) <= 0 && num(6) <= 0)
        return refuse(QStringLiteral("Since you have not indicated any Diffencing Operators, AR Polynomials or MA Polynomials, You must "
                                     "enter a Constant."),
                      kInformation, 1);
    if (num(2) > 1 || num(2) < -1) return refuse(QStringLiteral("The Range for Lambda Values is -1.0 to 1.00."), kRangeError, 2);
    // The three counts are also refused when blank, so an empty box does not stand for 0 here or
    // in the two rules below.
    if (num(3) > 3 || num(3) < 0 || blank(3))
        return refuse(QStringLiteral("The Range for Differencing Operators is 0 to 3."), kRangeError, 3);
    if (num(5) > 4 || num(5) < 0 || blank(5))
        return refuse(QStringLiteral("The range for AR Polynomials in a model is 0 to 4.\r\r") + alsoFour, kRangeError, 5);
    if (num(6) > 4 || num(6) < 0 || blank(6))
        return refuse(QStringLiteral("The range for MA Polynomials in a model is 0 to 4.\r\r") + alsoFour, kRangeError, 6);
    // Each count can pass its own range while the pair fails: 3 AR and 2 MA polynomials make 5,
    // and the AR box gets the focus.
    if (num(5) + num(6) > 4)
        return refuse(QStringLiteral("The maximum number of polynomials (AR + MA) in a model is 4."), kRangeError, num(5) == 0 ? 6 : 5);
    if (signOrPoint(f[4]))
        return refuse(QStringLiteral("All Back Order Powers  must be positive integers from 1 to 104."), kRangeError, 4);
    const QString countsForm = QStringLiteral("Number of  Parameters in each polynomial must be positive integers from 1 to 15.");
    const QString powersForm = QStringLiteral("All Back Order Powers must be positive integers from 1 to 104.");
    // Boxes 9 and 12 are left out because coefficients may carry a sign and a decimal point.
    for (const auto& [field, message] : {std::pair{7, countsForm}, {8, powersForm}, {10, countsForm}, {11, powersForm}})
        if (signOrPoint(f[static_cast<std::size_t>(field)])) return refuse(message, kRangeError, field);

    // One row ties a list box to the count box that decides whether it must be filled or must stay
    // blank, with the message ending for either case.
    struct Presence {
        int count, field;
        const char* kind;
        const char* must;
        const char* cannot;
    };
    const Presence presence[] = {
        {5, 7, "AR", "must enter the number of parameters in each polynomial.", "cannot enter parameters."},
        {5, 8, "AR", "must enter the back order powers for all polynomials.", "cannot enter back order powers."},
        {5, 9, "AR", "must enter the coefficients for all polynomials.", "cannot enter coefficients."},
        {6, 10, "MA", "must enter the number of parameters in each polynomial.", "cannot enter parameters."},
        {6, 11, "MA", "must enter the Back Order Powers for all polynomials.", "cannot enter Back Order Powers."},
        {6, 12, "MA", "must enter the coefficients for all polynomials.", "cannot enter coefficients."},
    };
    // The "must" rules of a family run before its "cannot" rules.
    for (int count : {5, 6}) {
        const QString& shown = count == 5 ? A : M;
        for (const Presence& p : presence)
            if (p.count == count && num(count) > 0 && blank(p.field))
                return refuse(since(shown, p.kind, p.must), kInformation, p.field);
        // A "0" left in a list box counts as filled, so it is refused when the family's count is
        // 0.
        for (const Presence& p : presence)
            if (p.count == count && num(count) == 0 && filled(p.field))
                return refuse(since(shown, p.kind, p.cannot), kInformation, p.field);
    }

    if (auto v = checkDifferencing(f[3], f[4], t.diffOps)) return v;

    // The AR family goes first because its parameter total is the starting point for the MA
    // family's limit of 25 on the shared lines.
    if (auto v = checkFamily(f, A, {"AR", 7, 8, 9, "polynomial(s).", kInformation, rules.oneParameterLimit}, 0, t.leftParams, t.leftPowers, t.leftCoefs)) return v;
    const double ar = aboveZero(A) ? startmodel::total(t.leftParams, 4) : 0;
    if (auto v = checkFamily(f, M, {"MA", 10, 11, 12, "polynomials.", kInputError, rules.oneParameterLimit}, ar, t.rightParams, t.rightPowers, t.rightCoefs))
        return v;
    // The lambda and counts are copied only once every rule has passed. After a refusal the terms
    // may hold some parsed lists but none of these four, so they are not fit for building lines.
    t.lambda = f[2];
    t.left = f[5];
    t.diff = f[3];
    t.right = f[6];
    return std::nullopt;
}

namespace {

// For a constant of "0", NonZero gives 0 and Filled gives 1, while FilledAlone gives 1 for a
// single series and 0 for several. Filled looks for any character at all, so a single blank also
// sets the flag.
bool constantFlag(const NoiseFields& f, ConstantFlag flag) {
    const bool filled = !f[1].isEmpty();
    switch (flag) {
    case ConstantFlag::NonZero: return number(f[1]) != 0;
    case ConstantFlag::Filled: return filled;
    case ConstantFlag::FilledAlone: return number(f[13]) == 1 ? filled : number(f[1]) > 0;
    }
    return false;
}

}  // namespace

QStringList noiseLines(const NoiseFields& f, const BlockTerms& terms, const QString& outputSeries, const NoiseRules& rules) {
    // The engine takes the name from columns 1-22 and the count from 38-41.
    const QString name = outputSeries.trimmed().left(22);
    const double count = number(f[13]);
    // The digits of the count, with 4 for a negative count or one above 999. The padding depends
    // on it: a name of 5 characters and a count of 12 take 34 blanks, which puts the count in
    // columns 40 and 41. A name of 22 characters still leaves at least 15 blanks.
    const int d = count >= 0 && count <= 9 ? 1 : count >= 10 && count <= 99 ? 2 : count >= 100 && count <= 999 ? 3 : 4;
    QStringList lines;
    if (!isBlank(f[13])) lines << name + QString(41 - d - static_cast<int>(name.size()), QLatin1Char(' ')) + f[13].right(d);
    const bool constant = constantFlag(f, rules.flag);
    lines << QStringLiteral("     ") + (constant ? QLatin1Char('1') : QLatin1Char('0'));
    // A constant box of a blank is the constant 0: the line holds ".0".
    if (constant) lines << realField(f[1].trimmed().isEmpty() ? QStringLiteral(".0") : f[1], 11);
    return lines + blockLines(terms, 4, 4);
}

NoiseFields noiseFromLines(const QStringList& rows) {
    NoiseFields f;
    // Starts past the name line. Reading beyond the last row gives empty text, so a short block
    // needs no test of its own.
    qsizetype row = 1;
    const auto next = [&] { return row < rows.size() ? rows[row++] : (++row, QString()); };
    // The constant has a line only when the flag is above 0, so the lambda line is row 3 with a
    // constant and row 2 without. Reading the constant line regardless would shift every later
    // field by one row.
    if (number(next()) > 0) f[1] = shortText(number(next()));
    else f[1] = QStringLiteral("0");
    // Fills boxes 2 to 12; box 13 stays empty, as the series count on the name line is not read
    // here.
    putBlock(readBlock(rows, row), f);
    return f;
}

}  // namespace startmodel
