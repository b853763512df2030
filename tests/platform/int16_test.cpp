/*
 * Checks the conversions to a 16-bit integer and the numbered errors they raise. A conversion that
 * should fail runs inside errorOf, which turns the thrown RuntimeError into its number, so a
 * refusal is compared like any other value.
 */
#include "platform/forms/int16.h"

#include <gtest/gtest.h>

#include "platform/forms/runtime_error.h"

namespace {

// Gives 0 when f returns normally. An exception of another type is not caught here and fails the
// test that called it.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const forms::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

TEST(Int16, RangeEdgesFitAndOneBeyondOverflows) {
    EXPECT_EQ(forms::toInt16(32767), 32767);
    EXPECT_EQ(forms::toInt16(-32768), -32768);
    EXPECT_EQ(errorOf([] { forms::toInt16(32768); }), forms::ERR_OVERFLOW);
    EXPECT_EQ(errorOf([] { forms::toInt16(-32769); }), forms::ERR_OVERFLOW);
}

// Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Blanks around the number and an
// exponent are accepted.
TEST(Int16, CIntRoundsToNearestHalvesToEven) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {{"3.6", 4}, {"2.5", 2},   {"3.5", 4},  {"-2.5", -2},
                 {" 7 ", 7}, {"1e2", 100}, {"-0.4", 0}, {"32767.4", 32767}};
    for (const auto& c : cases) EXPECT_EQ(forms::CInt(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(Int16, CIntRefusesTextsAndValuesOutOfRange) {
    EXPECT_EQ(errorOf([] { forms::CInt(QStringLiteral("abc")); }), forms::ERR_TYPE_MISMATCH);
    EXPECT_EQ(errorOf([] { forms::CInt(QString()); }), forms::ERR_TYPE_MISMATCH);
    EXPECT_EQ(errorOf([] { forms::CInt(QStringLiteral("1,5")); }), forms::ERR_TYPE_MISMATCH);
    EXPECT_EQ(errorOf([] { forms::CInt(QStringLiteral("40000")); }), forms::ERR_OVERFLOW);
    // The range applies to the rounded value: 32767.4 rounds down and fits, while 32767.5 goes to
    // the even 32768 and overflows.
    EXPECT_EQ(errorOf([] { forms::CInt(QStringLiteral("32767.5")); }), forms::ERR_OVERFLOW);
}

TEST(RuntimeError, CarriesTheRunTimeDescription) {
    const forms::RuntimeError e(forms::ERR_PATH_FILE_ACCESS);
    EXPECT_EQ(e.number(), 75);
    EXPECT_EQ(e.description(), QStringLiteral("Path/File access error"));
    EXPECT_EQ(forms::errorDescription(5), QStringLiteral("Invalid procedure call or argument"));
}

}  // namespace
