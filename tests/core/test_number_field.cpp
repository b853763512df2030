// Number fields of the result files: every value fills its field in a form
// the field's own fixed-point reader takes back, from 1e-6 to 1e15 and
// beyond, never as asterisks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/number_field.h"
#include "engine/forecast/free_number.h"

namespace fmt = tamberly::fmt;
using tamberly::numberField;

namespace {

struct FieldCase {
    double value;
    int width, decimals;
    const char* text;  // the field as written
};

// Values the fixed form holds (it fits and shows three digits) keep it; the
// others take the shortest exact text, or the exponent form with the digits
// that fit.
const FieldCase kCases[] = {
    {445.40062334, 25, 10, "           445.4006233400"},
    {0.0, 25, 10, "             0.0000000000"},
    {-0.05, 20, 6, "           -0.050000"},
    {0.0000015, 25, 10, "             0.0000015000"},
    {4454006234337183.5, 25, 10, "       4454006234337183.5"},
    {-99999999999999.5, 25, 10, "        -99999999999999.5"},
    {1.0e15, 20, 6, "             1.0E+15"},
    {1.0e15, 25, 10, "                  1.0E+15"},
    {4.6892715617196636e-06, 25, 10, "             0.0000046893"},
    {4.6892715617196636e-09, 25, 10, "    4.689271561719663E-09"},
    {4.3333333333333333, 20, 4, "              4.3333"},
    {1.2345678e-6, 20, 6, "       1.2345678E-06"},
    {-1.2345678901234567e+300, 20, 6, "-1.234567890123E+300"},
    {6.22e15, 20, 4, "            6.22E+15"},
};

class NumberField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(NumberField, FillsItsFieldAndReadsBack) {
    const FieldCase& c = GetParam();
    const std::string field = numberField(c.value, c.width, c.decimals);
    EXPECT_EQ(field, c.text);
    ASSERT_EQ(field.size(), static_cast<std::size_t>(c.width));
    EXPECT_EQ(field.find('*'), std::string::npos);
    const std::string layout = "(F" + std::to_string(c.width) + "." + std::to_string(c.decimals) + ")";
    double back = 0;
    ASSERT_EQ(fmt::read(layout, field, {&back}), fmt::ReadStatus::Ok) << field;
    // Within half a unit of the last decimal, or to the digits that fit.
    EXPECT_LE(std::fabs(back - c.value), std::max(0.5 * std::pow(10.0, -c.decimals), 1e-12 * std::fabs(c.value)))
        << field;
}

INSTANTIATE_TEST_SUITE_P(Values, NumberField, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FieldCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

// A value the fixed form holds is written exactly as the Fw.d edit writes
// it: signs, negative zero, rounding ties, carries into a new digit and
// values that just fill or just overflow the field.
TEST(NumberField, FixedFormIsTheFixedEdit) {
    std::vector<double> values = {0.0,     -0.0,         1.0,          -1.0,         0.125,       2.675,
                                  -2.675,  0.0001,       -0.00015,     999.995,      -999.995,    99999999.995,
                                  1e9,     -999999999.99, 999999999.995, 9999999999.99, 123456789012.5, 1e17,
                                  5e-324,  0.005,        1e-4,         -9.9999999995};
    double x = 0.37;
    for (int i = 0; i < 2000; ++i) {  // a spread of magnitudes and digits
        x = std::fmod(x * 7919.123 + 0.618, 1.0);
        values.push_back((i % 2 ? -1 : 1) * x * std::pow(10.0, i % 23 - 6));
    }
    for (const auto& [width, decimals] : {std::pair{12, 2}, {20, 6}, {25, 10}, {10, 3}, {18, 4}, {20, 8}, {30, 10}}) {
        const std::string layout = "(F" + std::to_string(width) + "." + std::to_string(decimals) + ")";
        for (double v : values) {
            const std::string edit = fmt::write(layout, {v});
            const bool shown = v == 0.0 || std::fabs(v) >= std::pow(10.0, 2 - decimals);
            const std::string field = numberField(v, width, decimals);
            if (shown && edit.find('*') == std::string::npos) {
                EXPECT_EQ(field, edit) << v;
            } else {
                EXPECT_EQ(field.find('*'), std::string::npos) << v;
            }
        }
    }
}

// Fields too narrow for the fixed form and the shortest text take the
// exponent form with as many digits as fit, down to none (wider than the
// field when even that does not fit); the rounding to fewer digits may
// lengthen the exponent (9.99..E+99 to 1.0E+100).
TEST(NumberField, NarrowFieldsTakeTheDigitsThatFit) {
    const FieldCase cases[] = {
        {9.99999999999e99, 12, 3, "1.00000E+100"},
        {9.99999999999e99, 8, 3, "1.0E+100"},
        {9.99999999999e99, 7, 3, "1.0E+100"},
        {-1.2345678901234567e+300, 12, 3, "-1.2346E+300"},
        {-1.2345678901234567e+300, 9, 3, "-1.2E+300"},
        {1.2345678901234567e-200, 10, 3, "1.235E-200"},
        {123456789.123, 8, 3, "1.23E+08"},
        {-9.87654321e-5, 9, 3, "-9.88E-05"},
        {-9.87654321e-5, 6, 3, "-1.0E-04"},
        {0.00012345, 7, 6, ".000123"},
        {5e-324, 12, 3, "    5.0E-324"},
        {1.7976931348623157e308, 3, 3, "2.0E+308"},
    };
    for (const FieldCase& c : cases)
        EXPECT_EQ(numberField(c.value, c.width, c.decimals), c.text) << c.value << " in " << c.width;
}

// The free number format carries a decimal point before an exponent too: a
// fixed-point reader would otherwise imply decimals in "1E+15".
TEST(FreeNumber, PowersOfTenReadBackUnderAFixedPointLayout) {
    for (double v : {1e15, 1e22, 1e-7, -1e300}) {
        const std::string text = tamberly::freeReal(v);
        double back = 0;
        ASSERT_EQ(fmt::read("(F25.10)", text, {&back}), fmt::ReadStatus::Ok) << text;
        EXPECT_EQ(back, v) << text;
    }
}

}  // namespace
