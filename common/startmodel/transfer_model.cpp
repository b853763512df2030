/*
 * Checks the boxes of one input series' transfer-function page and turns them into a model block,
 * and back. checkTransfer works from the raw texts to the parsed lists: ranges and number forms
 * first, then which boxes must be filled or blank, then the differencing, the denominator and the
 * numerator. Each failure returns at once with a message, a kind and the number of the box at
 * fault. After a pass, the same BlockTerms goes to transferLines for writing. transferFromLines
 * and defaultTransfer work the other way and fill the boxes.
 */
#include "common/startmodel/transfer_model.h"

#include "common/startmodel/block_checks.h"
#include "common/startmodel/field_text.h"

namespace startmodel {

namespace {

constexpr double kDenominatorLimit = 1.0;
constexpr double kNumeratorMost = 15;  // numerator parameters one line carries

// The endings start with a blank, so a count of 1 reads "Since you have indicated there are 1
// Denominator Polynomial(s), ...".
QString since(const QString& count, const char* ending) {
    return QStringLiteral("Since you have indicated there are ") + count + QLatin1String(ending);
}

// Looks at the text and not at the value, so "1.0" is caught although it is a whole number, and
// one minus or point anywhere in a list is enough. A blank text passes.
bool signOrPoint(const QString& text) {
    const QString t = text.trimmed();
    return t.contains(QLatin1Char('-')) || t.contains(QLatin1Char('.'));
}

}  // namespace

Verdict checkTransfer(const TransferFields& f, BlockTerms& t) {
    // The caller's terms are cleared first, so nothing from an earlier check survives. After a
    // refusal they hold just the lists parsed up to that point; use them only after a pass.
    t = BlockTerms{};
    // These helpers take the box number itself, the same number that a refusal hands back as the
    // field.
    const auto num = [&](int i) { return number(f[static_cast<std::size_t>(i)]); };
    const auto blank = [&](int i) { return isBlank(f[static_cast<std::size_t>(i)]); };
    const auto filled = [&](int i) { return isFilled(f[static_cast<std::size_t>(i)]); };

    // Ranges and forms.
    if (num(2) < -1 || num(2) > 1) return refuse(QStringLiteral("The Range for Lambda Values is -1.0 to 1.00."), kRangeError, 2);
    // The three counts (boxes 3, 5 and 6) need an explicit entry, so a blank is refused separately
    // from the range. Lambda and box 7 have no such blank test here.
    if (blank(3) || num(3) < 0 || num(3) > 3)
        return refuse(QStringLiteral("The Range for Differencing Operators is 0 to 3."), kRangeError, 3);
    if (blank(5) || num(5) < 0 || num(5) > 1)
        return refuse(QStringLiteral("The range for Denominator Polynomials in a model is 0 to 1."), kRangeError, 5);
    if (blank(6) || num(6) < 1 || num(6) > 3)
        return refuse(QStringLiteral("The range for Numerator Polynomials in a model is 1 to 3."), kRangeError, 6);
    if (num(7) < 0 || num(7) > 2)
        return refuse(QStringLiteral("The range for Number of Parameters in the Denominator Polynomial is 1 to 2."), kRangeError, 7);
    // Boxes that take whole numbers, tested as text because some of them hold lists. The
    // coefficient boxes 9 and 12 are left out, since a coefficient may have a sign and a decimal
    // point.
    const std::pair<int, const char*> forms[] = {
        {4, "All differencing Operators must be positive integers from 1 to 104."},
        {7, "Number of Parameters for each Denominator Polynomial must be positive integers from 1 to 2."},
        {8, "All Back Order Powers must be positive integers from 1 to 2."},
        {10, "Number of Parameters for each Numerator Polynomial must be positive integers from 1 to 15."},
        {11, "All Back Order Powers must be positive integers from 0 to 104."},
    };
    for (const auto& [field, message] : forms)
        if (signOrPoint(f[static_cast<std::size_t>(field)])) return refuse(QLatin1String(message), kRangeError, field);

    // Presence of the polynomial fields.
    const QString den = f[5].trimmed(), numer = f[6].trimmed();
    const std::pair<int, const char*> must[] = {
        {7, " Denominator Polynomial(s), you must enter the number of parameters in each polynomial."},
        {8, " Denominator Polynomial(s), you must enter the back order powers for all polynomials."},
        {9, " Denominator Polynomial(s), you must enter the coefficients for all polynomials."},
    };
    const std::pair<int, const char*> cannot[] = {
        {7, " Denominator Polynomial(s), you cannot enter parameters."},
        {8, " Denominator Polynomial(s), you cannot enter back order powers."},
        {9, " Denominator Polynomial(s), you cannot enter coefficients."},
    };
    // A denominator count of 1 makes boxes 7 to 9 compulsory, and the first blank one in that
    // order is reported.
    if (num(5) > 0)
        for (const auto& [field, ending] : must)
            if (blank(field)) return refuse(since(den, ending), kInformation, field);
    // With a count of 0 the same boxes must be blank. The later checks that don't ask for hasDen
    // rely on this, as no denominator entries can reach them.
    if (num(5) == 0)
        for (const auto& [field, ending] : cannot)
            if (filled(field)) return refuse(since(den, ending), kInformation, field);
    const std::pair<int, const char*> numerator[] = {
        {10, " Numerator Polynomial(s), you must enter the number of parameters in each polynomial."},
        {11, " Numerator Polynomial(s), you must enter the Back Order Powers for all polynomials."},
        {12, " Numerator Polynomial(s), you must enter the coefficients for all polynomials."},
    };
    // No condition is needed here, because the range test has already made sure of at least one
    // numerator polynomial.
    for (const auto& [field, ending] : numerator)
        if (blank(field)) return refuse(since(numer, ending), kInformation, field);

    // The differencing operators.
    if (auto v = checkDifferencing(f[3], f[4], t.diffOps)) return v;

    // The denominator's terms.
    const bool hasDen = aboveZero(den), hasNum = aboveZero(numer);
    t.leftParams = splitList(f[7], false);
    // The first entry can stand for the whole denominator because there is at most one such
    // polynomial. The numerator can have three and needs a total instead.
    const double denN = number(entry(t.leftParams, 0));
    // The polynomial count must match the number of entries in box 7: a count of 1 with two
    // entries is refused.
    if (hasDen && number(den) != static_cast<double>(t.leftParams.size()))
        return refuse(total(den, " Denominator Polynomial, you must enter Parameters for the polynomial."), kInformation, 7);
    if (hasDen)
        for (const QString& p : t.leftParams)
            if (number(p) < 1 || number(p) > 2)
                return refuse(QStringLiteral("The range for number of parameters in each Denominator polynomial is 1 to 2."), kRangeError, 7);
    t.leftPowers = splitList(f[8], false);
    if (hasDen && denN != static_cast<double>(t.leftPowers.size()))
        return refuse(total(wholeText(denN), " Parameter(s) for all Denominator Polynomials, you must enter a like number of Back Order Powers."),
                      kInformation, 8);
    // The parameter counts go in with the powers because the order matters within a polynomial.
    // The lengths are compared first, so both lists already agree here.
    if (hasDen && !ascending(t.leftParams, t.leftPowers))
        return refuse(QStringLiteral("Back Order Powers within a polynomial must be in ascending order."), kInformation, 8);
    // Empty entries are passed over, so a list without powers goes through.
    for (const QString& p : t.leftPowers)
        if (!p.isEmpty() && (number(p) < 1 || number(p) > 2))
            return refuse(QStringLiteral("All Denominator Back Order Powers must be positive integers from 1 to 2."), kRangeError, 8);
    t.leftCoefs = splitList(f[9], true);
    // A lone coefficient of 1.2 is refused here, while -1 to +1 is accepted.
    if (!oneParameterInRange(t.leftParams, t.leftCoefs, kDenominatorLimit))
        return refuse(QStringLiteral("When there is only one (1) parameter in the polynomial, the range for the Denominator coefficent is -1 to +1."),
                      kRangeError, 9);
    if (hasDen) {
        if (denN != static_cast<double>(t.leftCoefs.size()))
            return refuse(total(wholeText(denN), " Parameter(s) for all Denominator Polynomial(s), you must enter a like number of coefficients."),
                          kInformation, 9);
        // Changes the coefficients in place before their form is judged, so the two tests below
        // see the completed texts, and these are what the caller gets.
        complete(t.leftCoefs);
        if (loneDecimal(t.leftCoefs))
            return refuse(QStringLiteral("You have entered a decimal (.) without a coefficient number."), kInformation, 9);
        if (!wellFormed(t.leftCoefs))
            return refuse(QStringLiteral("All coefficients must be numbers with their decimal point within the first 8 characters."),
                          kInputError, 9);
    }

    // The numerator's terms.
    t.rightParams = splitList(f[10], false);
    // Powers and coefficients of all numerator polynomials stand in one list each, so their
    // lengths are compared with this total. Parameter counts of 2 and 1 call for three powers and
    // three coefficients.
    const double numTotal = startmodel::total(t.rightParams, 4);
    if (hasNum && number(numer) != static_cast<double>(t.rightParams.size()))
        return refuse(total(numer, " Numerator Polynomial(s), you must enter Parameter(s) for each of the ") + numer +
                          QStringLiteral(" polynomial(s)."),
                      kInformation, 10);
    if (hasNum)
        for (const QString& p : t.rightParams)
            if (number(p) < 1 || number(p) > 15)
                return refuse(QStringLiteral("The range for number of parameters in each Numerator polynomial is 1 to 15."), kRangeError, 10);
    // Each polynomial may have up to 15 parameters, yet they share one line: counts of 10 and 6
    // pass one by one and are refused together as 16.
    if (hasNum && numTotal > kNumeratorMost)
        return refuse(QStringLiteral("The starting-model file holds at most 15 parameters for all Numerator Polynomials."), kRangeError, 10);
    t.rightPowers = splitList(f[11], false);
    if (hasNum && numTotal != static_cast<double>(t.rightPowers.size()))
        return refuse(total(wholeText(numTotal), " Parameter(s) for all Numerator Polynomial(s), you must enter a like number of Back Order Powers."),
                      kInformation, 11);
    if (hasNum && !ascending(t.rightParams, t.rightPowers))
        return refuse(QStringLiteral("Back Order Powers within a polynomial must be in ascending order."), kInformation, 11);
    // Power 0 is allowed here, unlike in the denominator, and the default block uses it.
    for (const QString& p : t.rightPowers)
        if (!p.isEmpty() && (number(p) < 0 || number(p) > 104))
            return refuse(QStringLiteral("All Numerator Back Order Powers must be positive integers from 0 to 104."), kRangeError, 11);
    t.rightCoefs = splitList(f[12], true);
    if (hasNum) {
        if (numTotal != static_cast<double>(t.rightCoefs.size()))
            return refuse(total(wholeText(numTotal), " Parameter(s) for all Numerator Polynomial(s), you must enter a like number of coefficients."),
                          kInformation, 12);
        complete(t.rightCoefs);
        if (loneDecimal(t.rightCoefs))
            return refuse(QStringLiteral("You have entered a decimal (.) without a coefficient number."), kInputError, 12);
        if (!wellFormed(t.rightCoefs))
            return refuse(QStringLiteral("All coefficients must be numbers with their decimal point within the first 8 characters."),
                          kInputError, 12);
    }
    // Reached only when every check has passed. The texts are copied as typed, not rebuilt from
    // their numbers; the differencing powers are already in diffOps.
    t.lambda = f[2];
    t.left = f[5];
    t.diff = f[3];
    t.right = f[6];
    return std::nullopt;
}

QStringList transferLines(const QString& name, const BlockTerms& terms) {
    // The name is trimmed here as it is on reading, so blanks around it don't survive a round
    // trip.
    return QStringList{name.trimmed()} + blockLines(terms, 1, 3);
}

TransferFields transferFromLines(const QStringList& rows) {
    TransferFields f;
    // value(0) gives an empty string for an empty list, so a block without rows yields an empty
    // name and not an access out of range.
    f[13] = rows.value(0).trimmed();
    // The block's own lines start after the name line.
    qsizetype row = 1;
    putBlock(readBlock(rows, row), f);
    return f;
}

TransferFields defaultTransfer(const QString& name) {
    // Boxes 7 to 9 stay blank because checkTransfer refuses any entry there when the denominator
    // count is 0.
    TransferFields f;
    f[2] = QStringLiteral("1.0");
    f[3] = QStringLiteral("0");
    f[5] = QStringLiteral("0");
    f[6] = QStringLiteral("1");
    f[10] = QStringLiteral("1");
    f[11] = QStringLiteral("0");
    f[12] = QStringLiteral("1.0");
    f[13] = name;
    return f;
}

// A holiday must match the whole name, whereas "G_" is matched as a prefix: "M_EASTER" is locked,
// "M_EASTER2" is not, "G_PROMO" is.
bool lockedSeries(const QString& name) {
    static const QStringList holidays = {
        "M_EASTER",      "M_NEWYEARS",  "M_STVALENTINES", "M_STPATRICKS",    "M_CINCODEMAYO", "M_MOTHERSDAY",
        "M_MEMORIALDAY", "M_FATHERSDAY", "M_JULY4TH",     "M_LABORDAY",      "M_COLUMBUSDAY", "M_HALLOWEEN",
        "M_VETERANSDAY", "M_PRESIDENTSDAY", "M_MARTINLKING", "M_THANKSGIVING", "M_CHRISTMAS"};
    return holidays.contains(name.trimmed()) || name.startsWith(QLatin1String("G_"));
}

bool interventionSeries(const QString& name) {
    // Three characters decide: "I~P" and "IIL" match, "I~X" does not, and longer names such as
    // "IIS01" match by their start. The size is tested first because head[2] must not be read from
    // a shorter name.
    const QString head = name.left(3);
    return head.size() == 3 && (head.startsWith(QLatin1String("I~")) || head.startsWith(QLatin1String("II"))) &&
           QStringLiteral("LPST").contains(head[2]);
}

}  // namespace startmodel
