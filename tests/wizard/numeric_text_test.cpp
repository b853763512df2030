// How the wizard reads numbers out of field texts, the patterns it rewrites
// fields in, and the value forms it writes into the rules.
#include <gtest/gtest.h>

#include "common/fields/numeric_text.h"

using namespace wizard;

// Blanks, tabs and line breaks are dropped before reading, so " 9 5 " gives 95. Reading then stops
// at the first character that cannot continue the number: "95,5" gives 95 and "1.2.3" gives 1.2. D
// works as an exponent letter like E, an exponent without digits is ignored, and a text with no
// number at its start gives 0.
TEST(NumericText, ReadsTheLeadingNumberOfAText) {
    const struct { const char* text; double value; } cases[] = {
        {"", 0},          {"abc", 0},        {"95", 95},        {" 9 5 ", 95},     {"1\t2\n3", 123},
        {"95,5", 95},     {"95.5", 95.5},    {".5", 0.5},       {"-.5", -0.5},     {"+7", 7},
        {"1E3", 1000},    {"1D3", 1000},     {"2.5e-1", 0.25},  {"1E", 1},         {"1E+", 1},
        {"12abc", 12},    {"&H1F", 31},      {"&O17", 15},      {"&hff", 255},     {"&X1", 0},
        {"-", 0},         {".", 0},          {"1.2.3", 1.2},    {"--1", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(valueOf(QString::fromLatin1(c.text)), c.value) << '"' << c.text << '"';
    // Unlike valueOf, isNumber wants the whole text to be a number: outer blanks are accepted, a
    // trailing letter or a text of blanks alone is not.
    EXPECT_TRUE(isNumber(QStringLiteral(" -0.5 ")));
    EXPECT_FALSE(isNumber(QStringLiteral("0.5x")));
    EXPECT_FALSE(isNumber(QStringLiteral("    ")));
}

TEST(NumericText, RewritesFieldsInTheirDisplayPatterns) {
    // The rows hold the rounding edges: 99.95 carries into a third digit as "100.0", and 0.5
    // rounds up to "1". Zero is the row where the four patterns differ most, from "00.0" to an
    // empty text.
    const struct { double value; const char* twoDigits; const char* whole; const char* wholeOrEmpty; const char* oneDecimal; } cases[] = {
        {5, "05.0", "5", "5", "5.0"},      {0, "00.0", "0", "", ".0"},          {95, "95.0", "95", "95", "95.0"},
        {99.95, "100.0", "100", "100", "100.0"}, {0.5, "00.5", "1", "1", ".5"},  {12.34, "12.3", "12", "12", "12.3"},
        {12.6, "12.6", "13", "13", "12.6"}, {-5, "-05.0", "-5", "-5", "-5.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(twoDigitsOneDecimal(c.value), QLatin1String(c.twoDigits)) << c.value;
        EXPECT_EQ(wholeNumber(c.value), QLatin1String(c.whole)) << c.value;
        EXPECT_EQ(wholeNumberOrEmpty(c.value), QLatin1String(c.wholeOrEmpty)) << c.value;
        EXPECT_EQ(oneDecimalNoZero(c.value), QLatin1String(c.oneDecimal)) << c.value;
    }
    const struct { const char* typed; const char* shown; } lambdas[] = {
        {".5", "0.50"}, {"-.5", "-0.5"}, {"1", "1.00"}, {"-1", "-1.0"}, {"0", "0.00"}, {"abc", "abc"}, {"", ""}};
    // A number fills four characters, so a minus sign costs a decimal: 1 becomes "1.00" but -1
    // becomes "-1.0". Other texts come back unchanged.
    for (const auto& c : lambdas) EXPECT_EQ(lambdaPattern(QLatin1String(c.typed)), QLatin1String(c.shown)) << c.typed;
}

TEST(NumericText, WritesTheValueFormsTheEngineReadsFromColumn52) {
    EXPECT_EQ(flagValue(true), "   1");
    EXPECT_EQ(flagValue(false), "   0");
    const struct { const char* stored; bool on; } flags[] = {{"   1", true}, {"1   ", true}, {" 11", true}, {"   0", false}, {"  10", false}, {"", false}};
    // In these rows the last non-blank character decides: " 11" is on, "  10" is off.
    for (const auto& c : flags) EXPECT_EQ(flagIsOn(QLatin1String(c.stored)), c.on) << '"' << c.stored << '"';

    // Whole numbers always reach the engine formatted, never as typed.
    const struct { const char* text; const char* written; } whole[] = {
        {"5", "   5"}, {"20", "  20"}, {"150", " 150"}, {"999", " 999"}, {"0", "   0"}, {"9.5", "  10"},
        {"1200", "1200"}, {" ", " "}, {"", ""}, {"abc", "abc"}, {"12345", "12345"}};
    // Rounding comes before padding, so "9.5" becomes "  10". Blank, non-numeric and five-digit
    // texts pass through untouched.
    for (const auto& c : whole) EXPECT_EQ(wholeForm(QLatin1String(c.text)), QLatin1String(c.written)) << c.text;
    const struct { const char* text; const char* written; } fraction[] = {{".95", " .95"}, {"0.95", " .95"}, {"90.0", "90.0"}, {"", ""}};
    // A leading zero is dropped, so "0.95" and ".95" are written alike.
    for (const auto& c : fraction) EXPECT_EQ(fractionForm(QLatin1String(c.text)), QLatin1String(c.written)) << c.text;
    const struct { const char* text; const char* written; } pool[] = {{"5", "   5"}, {"12", "  12"}, {"120", " 120"}, {"3", " 3"}, {" ", " "}};
    // The value 3 is the exception to the width of four: it is written with one blank before it,
    // where 5 gets three.
    for (const auto& c : pool) EXPECT_EQ(poolForm(QLatin1String(c.text)), QLatin1String(c.written)) << c.text;
    // Both functions cut without rounding: "95.05" keeps "95.0".
    EXPECT_EQ(firstFour(QStringLiteral("95.05")), "95.0");
    EXPECT_EQ(lastFour(QStringLiteral("095.0")), "95.0");
    EXPECT_EQ(rightJustified(10), "  10");
}
