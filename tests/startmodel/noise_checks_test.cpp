// The checks of the noise-model page: for each rule an entry that breaks
// it, the message, title and field of the refusal; and entries that pass.
#include <gtest/gtest.h>

#include "tests/startmodel/startmodel_test.h"

namespace {

using namespace startmodel;
using vxtest::Changes;
using vxtest::salesNoise;

// One row of the refusal table: what to change in the standard sales entry, and the message, title
// and field that must come back.
struct Bad {
    // Also the source of the test's name, so two rows must not share it. A leading number gives
    // the rule; rows without one cover refusals that carry no number here.
    const char* rule;
    // Pairs of field number and new text, laid over the entry of salesNoise. Fields not listed
    // keep their values, and these take part in the checks too.
    Changes changes;
    const char* message;  // without the two closing carriage returns
    const char* title;
    // Index into NoiseFields of the entry at fault. Where a rule weighs two fields against each
    // other, one is named: for AR 3 with MA 2 it is field 5.
    int field;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of Bad. Without it a failing row would be shown as raw bytes.
void PrintTo(const Bad& b, std::ostream* os) { *os << b.rule; }

const char* R = "Range Input Error";
const char* F = "For Your Information";
const char* I = "Input Error";

// AR and MA both off, so that one family's rules can be reached alone.
#define NO_AR {5, "0"}, {7, ""}, {8, ""}, {9, ""}
// A macro, because it expands to several elements in the middle of a braced list, which a constant
// could not do. The three lists are emptied along with the count, since text left in them with a
// count of 0 is refused by rules 20 to 22.
#define NO_MA {6, "0"}, {10, ""}, {11, ""}, {12, ""}

// Checks run in a fixed order and the first one broken answers, so a row must satisfy whatever
// comes before its own rule. With AR 0 and MA 5 the total of 5 would break rule 5 as well, yet
// rule 4 must speak. Empty places in a list count as entries: "1," holds two powers, and "2,,3"
// three counts, the middle one out of range. The two limits of the file are passed by one each: 15
// + 1 = 16 AR parameters against 15, and 13 + 13 = 26 in all against 25.
const Bad kBad[] = {
    {"1 lambda above 1", {{2, "1.5"}}, "The Range for Lambda Values is -1.0 to 1.00.", R, 2},
    {"1 lambda below -1", {{2, "-1.01"}}, "The Range for Lambda Values is -1.0 to 1.00.", R, 2},
    {"2 differencing count blank", {{3, " "}}, "The Range for Differencing Operators is 0 to 3.", R, 3},
    {"2 differencing count 4", {{3, "4"}}, "The Range for Differencing Operators is 0 to 3.", R, 3},
    {"3 AR count 5", {{5, "5"}}, "The range for AR Polynomials in a model is 0 to 4.\r\rMoreover, the maximum number of polynomials (AR + MA) in a model is 4.", R, 5},
    {"4 MA count 5 before rule 5", {{5, "0"}, {6, "5"}}, "The range for MA Polynomials in a model is 0 to 4.\r\rMoreover, the maximum number of polynomials (AR + MA) in a model is 4.", R, 6},
    {"5 AR 3 and MA 2", {{5, "3"}, {6, "2"}}, "The maximum number of polynomials (AR + MA) in a model is 4.", R, 5},
    {"6 a point among the differencing powers", {{4, "1.5"}}, "All Back Order Powers  must be positive integers from 1 to 104.", R, 4},
    {"7 a sign among the AR counts", {{7, "-1"}}, "Number of  Parameters in each polynomial must be positive integers from 1 to 15.", R, 7},
    {"8 a sign among the AR powers", {{8, "-1"}}, "All Back Order Powers must be positive integers from 1 to 104.", R, 8},
    {"9 a point among the MA counts", {{10, "2."}}, "Number of  Parameters in each polynomial must be positive integers from 1 to 15.", R, 10},
    {"10 a point among the MA powers", {{11, "1 1.2"}}, "All Back Order Powers must be positive integers from 1 to 104.", R, 11},
    {"11 AR counts missing", {{7, " "}}, "Since you have indicated there are 1 AR Polynomial(s), you must enter the number of parameters in each polynomial.", F, 7},
    {"12 AR powers missing", {{8, ""}}, "Since you have indicated there are 1 AR Polynomial(s), you must enter the back order powers for all polynomials.", F, 8},
    {"13 AR coefficients missing", {{9, ""}}, "Since you have indicated there are 1 AR Polynomial(s), you must enter the coefficients for all polynomials.", F, 9},
    {"14 AR counts without AR", {{5, "0"}, {8, ""}, {9, ""}}, "Since you have indicated there are 0 AR Polynomial(s), you cannot enter parameters.", F, 7},
    {"15 AR powers without AR", {{5, "0"}, {7, ""}, {9, ""}}, "Since you have indicated there are 0 AR Polynomial(s), you cannot enter back order powers.", F, 8},
    {"16 AR coefficients without AR", {{5, "0"}, {7, ""}, {8, ""}}, "Since you have indicated there are 0 AR Polynomial(s), you cannot enter coefficients.", F, 9},
    {"17 MA counts missing", {{10, ""}}, "Since you have indicated there are 1 MA Polynomial(s), you must enter the number of parameters in each polynomial.", F, 10},
    {"18 MA powers missing", {{11, ""}}, "Since you have indicated there are 1 MA Polynomial(s), you must enter the Back Order Powers for all polynomials.", F, 11},
    {"19 MA coefficients missing", {{12, ""}}, "Since you have indicated there are 1 MA Polynomial(s), you must enter the coefficients for all polynomials.", F, 12},
    {"20 MA counts without MA", {{6, "0"}, {11, ""}, {12, ""}}, "Since you have indicated there are 0 MA Polynomial(s), you cannot enter parameters.", F, 10},
    {"21 MA powers without MA", {{6, "0"}, {10, ""}, {12, ""}}, "Since you have indicated there are 0 MA Polynomial(s), you cannot enter Back Order Powers.", F, 11},
    {"22 MA coefficients without MA", {{6, "0"}, {10, ""}, {11, ""}}, "Since you have indicated there are 0 MA Polynomial(s), you cannot enter coefficients.", F, 12},
    {"23 a second differencing power", {{4, "1 12"}}, "Since you have indicated there is a total of 1 Differencing Factor(s), you must enter a like number of Differencing Operators.", F, 4},
    {"23 a power without differencing", {{3, "0"}, {4, "12"}}, "Since you have indicated there is a total of 0 Differencing Factor(s), you must enter a like number of Differencing Operators.", F, 4},
    {"24 differencing powers missing", {{4, " "}}, "Since you have indicated there is a total of 1 Differencing Factor(s), you must enter a like number of Differencing Operators.", F, 4},
    {"25 a trailing comma counts", {{4, "1,"}}, "Since you have indicated there is a total of 1 Differencing Factor(s), you must enter a like number of Differencing Operators.", F, 4},
    {"26 letters without differencing", {{3, "0"}, {4, "ab"}}, "Since you have indicated there is  0 Differencing Factor(s), you cannot enter Differencing Operators.", F, 4},
    {"27 a differencing power of 0", {{4, "0"}}, "All differencing Operators must be positive integers from 1 to 104.", R, 4},
    {"27 a differencing power of 105", {{4, "105"}}, "All differencing Operators must be positive integers from 1 to 104.", R, 4},
    {"28 two AR polynomials, one count", {{5, "2"}, {6, "0"}, {10, ""}, {11, ""}, {12, ""}}, "Since you have indicated there is a total of 2 AR Polynomial(s), you must enter Parameters for each of the 2 polynomial(s).", F, 7},
    {"28 a blank before a comma", {{7, "1 ,2"}}, "Since you have indicated there is a total of 1 AR Polynomial(s), you must enter Parameters for each of the 1 polynomial(s).", F, 7},
    {"29 an empty middle count", {{5, "3"}, NO_MA, {7, "2,,3"}}, "The range for number of parameters in each AR polynomial is 1 to 15.", R, 7},
    {"29 sixteen parameters", {{7, "16"}}, "The range for number of parameters in each AR polynomial is 1 to 15.", R, 7},
    {"30 one power short", {{7, "2"}, {8, "1"}}, "Since you have indicated there is a total of 2 Parameter(s) for all AR Polynomial(s), you must enter a like number of Back Order Powers.", F, 8},
    {"31 powers out of order", {{5, "2"}, NO_MA, {7, "1,2"}, {8, "1,3,2"}, {9, "0.1 0.2 0.3"}}, "Back Order Powers within a polynomial must be in ascending order.", F, 8},
    {"31 equal neighbours", {{5, "2"}, NO_MA, {7, "1,2"}, {8, "1,5,5"}, {9, "0.1 0.2 0.3"}}, "Back Order Powers within a polynomial must be in ascending order.", F, 8},
    {"32 an AR power of 105", {{5, "2"}, NO_MA, {7, "1,2"}, {8, "1,2,105"}, {9, "0.1 0.2 0.3"}}, "All AR Polynomial Back Order Powers must be positive integers from 1 to 104.", R, 8},
    {"33 an explosive AR(1) coefficient", {{9, "3.5"}}, "When there is only one (1) parameter in the polynomial, the range for the AR coefficent is -3 to +3.", R, 9},
    {"34 one coefficient short", {{7, "2"}, {8, "1 2"}, {9, "0.5"}}, "Since you have indicated there is a total of 2 Parameter(s) for all AR Polynomial(s), you must enter a like number of coefficients.", F, 9},
    {"35 a lone point among AR coefficients", {{7, "2"}, {8, "1 2"}, {9, "0.5 ."}}, "You have entered a decimal (.) without a coefficient number.", F, 9},
    {"35 a lone point as an AR(1) coefficient", {{9, "."}}, "You have entered a decimal (.) without a coefficient number.", F, 9},
    {"a non-numeric AR coefficient", {{7, "2"}, {8, "1 2"}, {9, "0.5 1.2.3"}}, "All coefficients must be numbers with their decimal point within the first 8 characters.", I, 9},
    {"a coefficient whose point the line would cut", {{7, "2"}, {8, "1 2"}, {9, "0.5 123456789.5"}}, "All coefficients must be numbers with their decimal point within the first 8 characters.", I, 9},
    {"more AR parameters than a line holds", {{5, "2"}, NO_MA, {7, "15 1"}}, "The starting-model file holds at most 15 parameters for all AR Polynomials.", R, 7},
    {"36 two MA polynomials, one count", {NO_AR, {6, "2"}}, "Since you have indicated there is a total of 2 MA Polynomial(s), you must enter Parameters for each of the 2 polynomials.", F, 10},
    {"37 an MA count of 0", {{10, "0"}}, "The range for number of parameters in each MA polynomial is 1 to 15.", R, 10},
    {"38 one MA power short", {{11, "1"}}, "Since you have indicated there is a total of 2 Parameter(s) for all MA Polynomial(s), you must enter a like number of Back Order Powers.", F, 11},
    {"39 MA powers out of order", {{11, "12 1"}}, "Back Order Powers within a polynomial must be in ascending order.", F, 11},
    {"40 an MA power of 0", {{10, "1"}, {11, "0"}, {12, "0.3"}}, "All MA Polynomial Back Order Powers must be positive integers from 1 to 104.", R, 11},
    {"41 a non-invertible MA(1) coefficient", {{10, "1"}, {11, "1"}, {12, "-3.2"}}, "When there is only one (1) parameter in the polynomial, the range for the MA coefficent is -3 to +3.", R, 12},
    {"42 one MA coefficient short", {{12, "0.3"}}, "Since you have indicated there is a total of 2 Parameter(s) for all MA Polynomial(s), you must enter a like number of coefficients.", F, 12},
    {"43 a lone point among MA coefficients", {{12, "0.3 ."}}, "You have entered a decimal (.) without a coefficient number.", I, 12},
    {"a non-numeric MA coefficient", {{12, "0.3 --5"}}, "All coefficients must be numbers with their decimal point within the first 8 characters.", I, 12},
    {"more parameters than a line holds", {{7, "13"}, {8, "1 2 3 4 5 6 7 8 9 10 11 12 13"}, {9, "0 0 0 0 0 0 0 0 0 0 0 0 0"}, {10, "13"}}, "The starting-model file holds at most 25 parameters for all AR and MA Polynomials together.", R, 10},
};

// Adds nothing to the GoogleTest base but a name to hang the tests on. Both TEST_P bodies below
// run for each row, so a new row in kBad is tested under two rule sets.
class NoiseRefusal : public ::testing::TestWithParam<Bad> {};

TEST_P(NoiseRefusal, NamesTheRuleAndItsField) {
    const Bad& b = GetParam();
    BlockTerms terms;
    const Verdict v = checkNoise(salesNoise(b.changes), terms);
    // Has to be an ASSERT: the lines below read through v, which holds nothing when the entry
    // passes.
    ASSERT_TRUE(v) << b.rule;
    // The table leaves out the two closing carriage returns, so they are added before the whole
    // text is compared.
    EXPECT_EQ(v->message.toStdString(), std::string(b.message) + "\r\r");
    EXPECT_EQ(v->title.toStdString(), b.title);
    EXPECT_EQ(v->field, b.field);
}

// The stand-alone entry window checks the same fields in the same order;
// its messages differ in the coefficient range and one word.
TEST_P(NoiseRefusal, TheEntryWindowNamesTheSameRuleAndField) {
    const Bad& b = GetParam();
    // The table holds the wording used when no rule set is passed. A copy is altered to the
    // window's wording, which spares a second table.
    std::string message = b.message;
    // The first pair spells out its type so that the second can be a plain braced pair. Rows with
    // neither phrase go through unchanged. The one-parameter rows work for both ranges, since 3.5
    // and -3.2 lie outside -1 to +1 as well as -3 to +3.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"-3 to +3", "-1 to +1"}, {"Moreover,", "However,"}})
        if (const auto at = message.find(from); at != std::string::npos) message.replace(at, from.size(), to);
    BlockTerms terms;
    const Verdict v = checkNoise(salesNoise(b.changes), terms, kEntryWindow);
    ASSERT_TRUE(v) << b.rule;
    EXPECT_EQ(v->message.toStdString(), message + "\r\r");
    EXPECT_EQ(v->title.toStdString(), b.title);
    EXPECT_EQ(v->field, b.field);
}

// The last argument builds the test names from the rule text, so that a failing row can be told by
// name and not just by its index.
INSTANTIATE_TEST_SUITE_P(Rules, NoiseRefusal, ::testing::ValuesIn(kBad), [](const auto& info) {
    std::string n = info.param.rule;
    // GoogleTest takes only letters, digits and underscores here, so "1 lambda above 1" becomes
    // 1_lambda_above_1. Rule texts must still differ after this step, because duplicate names are
    // rejected. The cast is needed since isalnum is undefined for negative char values.
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

TEST(NoiseChecks, EntriesThatPass) {
    // The counterpart of the table above: entries close to a rule that must not set it off. The
    // first row is the unchanged sales entry, on which all the others build. In "0.5,,0.3" the gap
    // counts as a coefficient, so three parameters have their three values.
    const Changes good[] = {
        {},
        {{2, ""}},                         // an empty lambda reads 0
        {{4, "12"}},
        {{5, "2"}, NO_MA, {7, "1,2"}, {8, "3,2,4"}, {9, "0.1 0.2 0.3"}},  // 3 and 2 belong to different polynomials
        {{9, "1.5"}},                      // within -3..3
        {{7, "2"}, {8, "1 2"}, {9, "5,-7"}},  // no range for two parameters
        {{5, "1"}, NO_MA, {7, "3"}, {8, "1 2 3"}, {9, "0.5,,0.3"}},
        {NO_AR},
    };
    for (const Changes& c : good) {
        // A new object for each entry, so that no terms are carried over from the one before.
        BlockTerms terms;
        const Verdict v = checkNoise(salesNoise(c), terms);
        EXPECT_FALSE(v) << (v ? v->message.toStdString() : "");
    }
}

TEST(NoiseChecks, TheCoefficientsAreCompleted) {
    BlockTerms terms;
    ASSERT_FALSE(checkNoise(salesNoise({{5, "1"}, NO_MA, {7, "3"}, {8, "1 2 3"}, {9, "0.5,,5"}}), terms));
    // A coefficient without a point has ".0" added to its text: 5 becomes 5.0 and the empty middle
    // entry becomes .0, while 0.5 stays as typed.
    EXPECT_EQ(terms.leftCoefs, (QStringList{"0.5", ".0", "5.0"}));
}

}  // namespace

// Where the batch program's page and the stand-alone entry window hold
// other rules than the workbench's page: the constant of a model of the
// output series alone, the range of a one-parameter coefficient, and the
// wording of the AR and MA count ranges. An empty message: the entry passes.
TEST(NoiseChecks, TheRulesOfEachProgramAndWindow) {
    // These texts carry their closing carriage returns themselves, unlike those in kBad, because
    // they are compared as they stand and an empty one has to stay empty.
    const std::string constant =
        "Since you have not indicated any Diffencing Operators, AR Polynomials or MA Polynomials, You must enter a Constant.\r\r";
    const std::string ar1 = "When there is only one (1) parameter in the polynomial, the range for the AR coefficent is -1 to +1.\r\r";
    const std::string ma1 = "When there is only one (1) parameter in the polynomial, the range for the MA coefficent is -1 to +1.\r\r";
    const std::string arCount = "The range for AR Polynomials in a model is 0 to 4.\r\r";
    // The two carriage returns that end arCount become the break in the middle of the longer
    // message, so the pieces join without anything between them.
    const std::string moreover = arCount + "Moreover, the maximum number of polynomials (AR + MA) in a model is 4.\r\r";
    const std::string however = arCount + "However, the maximum number of polynomials (AR + MA) in a model is 4.\r\r";
    // No differencing and no polynomials.
    const Changes bare = {{3, "0"}, {4, ""}, NO_AR, NO_MA};
    // Holds one entry and the answer expected under each of the three rule sets, so that a row
    // shows at a glance where they part.
    struct Case {
        const char* entry;
        Changes base;
        // Written over the fields after base has been applied, which lets several rows share bare
        // and differ in a single box.
        std::vector<std::pair<int, const char*>> changes;
        std::string workbench, batch, window;
        // Read only where a message is expected, so rows that pass everywhere can hold 0.
        int field;
    };
    // The constant rule needs all its conditions at once: no differencing, no polynomials and a
    // single series. Setting the series count to 2 is enough to silence it. A negative constant is
    // refused like 0 or an empty box. For the coefficients, -1 passes and 1.01 does not, so the
    // lower limit itself belongs to the range.
    const Case cases[] = {
        {"a constant of 0 alone", bare, {{1, "0"}}, "", constant, constant, 1},
        {"a negative constant alone", bare, {{1, "-5"}}, "", constant, constant, 1},
        {"an empty constant alone", bare, {{1, ""}}, "", constant, constant, 1},
        {"no constant with an input series", bare, {{1, "0"}, {13, "2"}}, "", "", "", 0},
        {"an AR(1) coefficient of 1.5", {}, {{9, "1.5"}}, "", ar1, ar1, 9},
        {"an AR(1) coefficient of -1", {}, {{9, "-1"}}, "", "", "", 0},
        {"an MA(1) coefficient of 1.01", {}, {{10, "1"}, {11, "1"}, {12, "1.01"}}, "", ma1, ma1, 12},
        {"five AR polynomials", {}, {{5, "5"}}, moreover, moreover, however, 5},
    };
    for (const Case& c : cases) {
        NoiseFields f = salesNoise(c.base);
        for (const auto& [box, text] : c.changes) f[static_cast<std::size_t>(box)] = QLatin1String(text);
        // Pairs each rule set with its message, so that the same fields f go through all three
        // checks in one loop. Pointers are used because the rule sets are only referred to, not
        // copied.
        const std::pair<const NoiseRules*, std::string> expected[] = {
            {&kWorkbenchPage, c.workbench}, {&kBatchPage, c.batch}, {&kEntryWindow, c.window}};
        for (const auto& [rules, message] : expected) {
            BlockTerms terms;
            const Verdict v = checkNoise(f, terms, *rules);
            // A passing entry is turned into an empty string, so one comparison covers both
            // outcomes: a missing refusal fails here just as an unexpected one or a wrong text
            // does.
            EXPECT_EQ(v ? v->message.toStdString() : std::string(), message) << c.entry;
            // The field is compared only if there is a refusal and one was expected. An unexpected
            // refusal has already failed in the comparison above, and its row may hold no
            // meaningful field.
            if (v && !message.empty()) { EXPECT_EQ(v->field, c.field) << c.entry; }
        }
    }
}
