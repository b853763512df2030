// The checks of a transfer-function block: for each check an entry that
// breaks it, the message, title and field of the refusal; and entries that
// pass.
#include <gtest/gtest.h>

#include "tests/startmodel/startmodel_test.h"

namespace {

using namespace startmodel;
using vxtest::Changes;
using vxtest::priceBlock;

// One row of the table: an entry that must be refused, given as changes to the valid fields of
// priceBlock, and the refusal expected for it.
struct Bad {
    // Serves as the printed parameter, in the failure text and, with punctuation replaced, as the
    // test's name, so no two rows may share it.
    const char* check;
    // An initializer_list only points at its pairs, and copying it does not copy them. The pairs
    // live as long as the kBad row they were written in, so the copies that ValuesIn makes stay
    // usable; a copy that outlived its row would dangle.
    Changes changes;
    // Without the two carriage returns that the test adds before it compares.
    const char* message;
    const char* title;
    int field;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing row by its label instead
// of as raw bytes.
void PrintTo(const Bad& b, std::ostream* os) { *os << b.check; }

const char* R = "Range Input Error";
const char* F = "For Your Information";
const char* I = "Input Error";

// Switches the denominator off completely. Setting field 5 to 0 alone would be refused, since
// priceBlock still has a count, a power and a coefficient in fields 7 to 9; the rows for checks 14
// to 16 each leave one of these filled. It is a macro because it stands for four list elements,
// not one value.
#define NO_DEN {5, "0"}, {7, ""}, {8, ""}, {9, ""}

// Some rows fix the order of the checks as well as their result: the first breaks fields 2, 3 and
// 6 and expects the lambda refusal, and a count of -1 meets the range message before the one about
// positive integers. Powers are divided among the polynomials by their counts: with 2 3, the
// powers 0 4 1 3 2 split into 0 4 and 1 3 2, and the second group is out of order. The counts 8 8
// are each within 1 to 15, but their sum of 16 is refused.
const Bad kBad[] = {
    {"1 lambda 1.01, every other field wrong too", {{2, "1.01"}, {3, "9"}, {6, "0"}}, "The Range for Lambda Values is -1.0 to 1.00.", R, 2},
    {"2 differencing count -1", {{3, "-1"}}, "The Range for Differencing Operators is 0 to 3.", R, 3},
    {"2 differencing count blank", {{3, " "}}, "The Range for Differencing Operators is 0 to 3.", R, 3},
    {"3 two denominators", {{5, "2"}}, "The range for Denominator Polynomials in a model is 0 to 1.", R, 5},
    {"4 no numerator", {{6, "0"}}, "The range for Numerator Polynomials in a model is 1 to 3.", R, 6},
    {"4 four numerators", {{6, "4"}}, "The range for Numerator Polynomials in a model is 1 to 3.", R, 6},
    {"5 denominator counts typed 1 2", {{7, "1 2"}}, "The range for Number of Parameters in the Denominator Polynomial is 1 to 2.", R, 7},
    {"5 before 7: a count of -1", {{7, "-1"}}, "The range for Number of Parameters in the Denominator Polynomial is 1 to 2.", R, 7},
    {"6 a differencing power 1.5", {{4, "1.5"}}, "All differencing Operators must be positive integers from 1 to 104.", R, 4},
    {"7 a point in the denominator count", {{7, "1."}}, "Number of Parameters for each Denominator Polynomial must be positive integers from 1 to 2.", R, 7},
    {"8 a sign among the denominator powers", {{8, "-1"}}, "All Back Order Powers must be positive integers from 1 to 2.", R, 8},
    {"9 a point in the numerator count", {{10, "2.0"}}, "Number of Parameters for each Numerator Polynomial must be positive integers from 1 to 15.", R, 10},
    {"10 a sign among the numerator powers", {{11, "0 -1"}}, "All Back Order Powers must be positive integers from 0 to 104.", R, 11},
    {"11 denominator counts missing", {{7, ""}}, "Since you have indicated there are 1 Denominator Polynomial(s), you must enter the number of parameters in each polynomial.", F, 7},
    {"12 denominator powers missing", {{8, ""}}, "Since you have indicated there are 1 Denominator Polynomial(s), you must enter the back order powers for all polynomials.", F, 8},
    {"13 denominator coefficients missing", {{9, " "}}, "Since you have indicated there are 1 Denominator Polynomial(s), you must enter the coefficients for all polynomials.", F, 9},
    {"14 counts without a denominator", {{5, "0"}, {8, ""}, {9, ""}}, "Since you have indicated there are 0 Denominator Polynomial(s), you cannot enter parameters.", F, 7},
    {"15 powers without a denominator", {{5, "0"}, {7, ""}, {9, ""}}, "Since you have indicated there are 0 Denominator Polynomial(s), you cannot enter back order powers.", F, 8},
    {"16 a coefficient left without a denominator", {{5, "0"}, {7, ""}, {8, ""}, {9, "0.5"}}, "Since you have indicated there are 0 Denominator Polynomial(s), you cannot enter coefficients.", F, 9},
    {"17 numerator counts missing", {{10, ""}}, "Since you have indicated there are 1 Numerator Polynomial(s), you must enter the number of parameters in each polynomial.", F, 10},
    {"18 numerator powers missing", {{11, ""}}, "Since you have indicated there are 1 Numerator Polynomial(s), you must enter the Back Order Powers for all polynomials.", F, 11},
    {"19 numerator coefficients missing", {{12, ""}}, "Since you have indicated there are 1 Numerator Polynomial(s), you must enter the coefficients for all polynomials.", F, 12},
    {"20 a fourth differencing power", {{3, "3"}, {4, "1 2 3 4"}}, "Since you have indicated there is a total of 3 Differencing Factor(s), you must enter a like number of Differencing Operators.", F, 4},
    {"21 one power for two", {{3, "2"}, {4, "12"}}, "Since you have indicated there is a total of 2 Differencing Factor(s), you must enter a like number of Differencing Operators.", F, 4},
    {"21 a blank before the comma", {{3, "2"}, {4, "1 ,12"}}, "Since you have indicated there is a total of 2 Differencing Factor(s), you must enter a like number of Differencing Operators.", F, 4},
    {"21 letters without differencing", {{3, "0"}, {4, "x"}}, "Since you have indicated there is  0 Differencing Factor(s), you cannot enter Differencing Operators.", F, 4},
    {"22 a differencing power of 105", {{4, "105"}}, "All differencing Operators must be positive integers from 1 to 104.", R, 4},
    {"terms 2 two counts for one denominator", {{7, "1,1"}}, "Since you have indicated there is a total of 1 Denominator Polynomial, you must enter Parameters for the polynomial.", F, 7},
    {"terms 3 a count reached through a letter", {{7, "x3"}}, "The range for number of parameters in each Denominator polynomial is 1 to 2.", R, 7},
    {"terms 5 a blank before the comma", {{7, "2"}, {8, "1 ,2"}, {9, "0.5 0.2"}}, "Since you have indicated there is a total of 2 Parameter(s) for all Denominator Polynomials, you must enter a like number of Back Order Powers.", F, 8},
    {"terms 6 denominator powers 2 1", {{7, "2"}, {8, "2 1"}, {9, "0.5 0.2"}}, "Back Order Powers within a polynomial must be in ascending order.", F, 8},
    {"terms 7 a denominator power of 3", {{8, "3"}}, "All Denominator Back Order Powers must be positive integers from 1 to 2.", R, 8},
    {"terms 9 an explosive denominator", {{9, "1.01"}}, "When there is only one (1) parameter in the polynomial, the range for the Denominator coefficent is -1 to +1.", R, 9},
    {"terms 10 three coefficients for two", {{7, "2"}, {8, "1 2"}, {9, "1,,2"}}, "Since you have indicated there is a total of 2 Parameter(s) for all Denominator Polynomial(s), you must enter a like number of coefficients.", F, 9},
    {"terms 12 a lone point", {{7, "2"}, {8, "1 2"}, {9, "0.5 ."}}, "You have entered a decimal (.) without a coefficient number.", F, 9},
    {"a non-numeric denominator coefficient", {{7, "2"}, {8, "1 2"}, {9, "0.5 1-2"}}, "All coefficients must be numbers with their decimal point within the first 8 characters.", I, 9},
    {"terms 14 two numerators, one count", {{6, "2"}}, "Since you have indicated there is a total of 2 Numerator Polynomial(s), you must enter Parameter(s) for each of the 2 polynomial(s).", F, 10},
    {"terms 15 sixteen numerator parameters", {{10, "16"}}, "The range for number of parameters in each Numerator polynomial is 1 to 15.", R, 10},
    {"more numerator parameters than a line holds", {{6, "2"}, {10, "8 8"}}, "The starting-model file holds at most 15 parameters for all Numerator Polynomials.", R, 10},
    {"terms 17 five powers for 2 3", {{6, "2"}, {10, "2 3"}, {11, "0 4 1 2"}}, "Since you have indicated there is a total of 5 Parameter(s) for all Numerator Polynomial(s), you must enter a like number of Back Order Powers.", F, 11},
    {"terms 18 0 4 1 3 2", {{6, "2"}, {10, "2 3"}, {11, "0 4 1 3 2"}, {12, "1 1 1 1 1"}}, "Back Order Powers within a polynomial must be in ascending order.", F, 11},
    {"terms 19 a numerator power of 105", {{11, "0 105"}}, "All Numerator Back Order Powers must be positive integers from 0 to 104.", R, 11},
    {"terms 21 one numerator coefficient short", {{12, "2"}}, "Since you have indicated there is a total of 2 Parameter(s) for all Numerator Polynomial(s), you must enter a like number of coefficients.", F, 12},
    {"terms 23 a lone point", {{12, "2 ."}}, "You have entered a decimal (.) without a coefficient number.", I, 12},
    {"a non-numeric numerator coefficient", {{12, "2 -."}}, "All coefficients must be numbers with their decimal point within the first 8 characters.", I, 12},
};

class TransferRefusal : public ::testing::TestWithParam<Bad> {};

TEST_P(TransferRefusal, NamesTheCheckAndItsField) {
    const Bad& b = GetParam();
    BlockTerms terms;
    const Verdict v = checkTransfer(priceBlock(b.changes), terms);
    // Stops this row here when nothing was refused, because the lines below dereference the
    // verdict.
    ASSERT_TRUE(v) << b.check;
    EXPECT_EQ(v->message.toStdString(), std::string(b.message) + "\r\r");
    EXPECT_EQ(v->title.toStdString(), b.title);
    EXPECT_EQ(v->field, b.field);
}

INSTANTIATE_TEST_SUITE_P(Checks, TransferRefusal, ::testing::ValuesIn(kBad), [](const auto& info) {
    std::string n = info.param.check;
    // Test names may hold only letters, digits and underscores, so "2 differencing count -1"
    // becomes 2_differencing_count__1. Labels that differ only in punctuation would end up as the
    // same name, which GoogleTest rejects.
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

TEST(TransferChecks, EntriesThatPass) {
    // Many entries sit at the edge of a rule that kBad breaks from the other side: power 104
    // passes where 105 is refused, "0.5, -0.3" passes with its blank after the comma where "1 ,12"
    // fails with one before it, and fifteen parameters pass where sixteen do not. In 0 4 1 2 3
    // with counts 2 3, the fall from 4 to 1 is allowed because a new polynomial begins there.
    const Changes good[] = {
        {},
        {{2, ""}}, {{2, "-1"}}, {{2, "1"}},
        {{3, "2"}, {4, "1 12"}}, {{3, "2"}, {4, "1;12"}}, {{4, "104"}},
        {{7, "2"}, {8, "1 2"}, {9, "0.5, -0.3"}},
        {{7, "2"}, {8, "1;2"}, {9, "5 -7"}},  // no range for two parameters
        {{9, "-1"}}, {{9, "1.0"}},
        {{7, "01"}, {9, "1.5"}},  // only the text "1" has the one-parameter bound
        {{6, "2"}, {10, "2 3"}, {11, "0 4 1 2 3"}, {12, "1 1 1 1 1"}},
        {{10, "15"}, {11, "0 1 2 3 4 5 6 7 8 9 10 11 12 13 104"}, {12, "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"}},
        {NO_DEN},
    };
    for (const Changes& c : good) {
        BlockTerms terms;
        const Verdict v = checkTransfer(priceBlock(c), terms);
        // The entries have no labels, so the refusal's own message is what tells which one failed.
        EXPECT_FALSE(v) << (v ? v->message.toStdString() : "");
    }
}

// Coefficients typed as whole numbers gain .0, so "5 -5" gives 5.0 and -5.0, while .5 and 5.
// already have a point and stay as typed.
TEST(TransferChecks, TheCoefficientsAreCompleted) {
    BlockTerms terms;
    ASSERT_FALSE(checkTransfer(priceBlock({{7, "2"}, {8, "1 2"}, {9, ".5 5."}, {12, "5 -5"}}), terms));
    // The extra parentheses keep the preprocessor from splitting the list at its comma into two
    // macro arguments.
    EXPECT_EQ(terms.leftCoefs, (QStringList{".5", "5."}));
    EXPECT_EQ(terms.rightCoefs, (QStringList{"5.0", "-5.0"}));
}

}  // namespace
