// The first observation's date that a daily set's output series carries in its name.
#include <gtest/gtest.h>

#include "common/problemset/date_prefix.h"

namespace {

// A prefix is two underscores, then month, day and a two-digit year: __031599 is 15 March 1999.
// Years 83 and up belong to the 1900s and those up to 82 to the 2000s, hence 1983 and 2082 for
// neighbouring numbers.
TEST(DatePrefix, TheNameCarriesTheDate) {
    const struct {
        const char* name;
        QDate date;  // invalid: no date
    } cases[] = {
        {"__031599SALES", QDate(1999, 3, 15)},
        {"__031505", QDate(2005, 3, 15)},
        {"__010183X", QDate(1983, 1, 1)},
        {"__010182X", QDate(2082, 1, 1)},
        {"__023001X", QDate()},  // no 30 February
        {"__0101X1", QDate()},
        {"_010101X", QDate()},
        {"D__010110", QDate()},  // a prefix inside the name is none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto date = problemset::datePrefixDate(QString::fromLatin1(c.name));
        ASSERT_EQ(date.has_value(), c.date.isValid());
        if (date) { EXPECT_EQ(*date, c.date); }
    }
}

// Any old prefix goes first, then the name is cut to six characters, so VISITORSDAILY ends as
// VISITO and __063095OLD keeps all of OLD. A prefix inside the name is dropped too.
TEST(DatePrefix, ADatedNameKeepsSixCharactersOfTheNameAndNoOldPrefix) {
    const QDate first(2010, 1, 1);
    const struct {
        const char* name;
        const char* dated;
    } cases[] = {
        {"SALES", "__010110SALES"},
        {"VISITORSDAILY", "__010110VISITO"},
        {"D__010110", "__010110D"},
        {"__063095OLD", "__010110OLD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(problemset::datedOutputName(first, QString::fromLatin1(c.name)), QString::fromLatin1(c.dated));
    }
}

// Narrower than what can be read: 1983 is read from a prefix, yet no year before 1991 is carried.
// 2083 would be written as 83 and read back as 1983.
TEST(DatePrefix, OnlyYearsBothTheProgramsAndTheEngineReadAlikeAreCarried) {
    EXPECT_FALSE(problemset::prefixHoldsDate(QDate(1990, 12, 31)));
    EXPECT_TRUE(problemset::prefixHoldsDate(QDate(1991, 1, 1)));
    EXPECT_TRUE(problemset::prefixHoldsDate(QDate(2082, 12, 31)));
    EXPECT_FALSE(problemset::prefixHoldsDate(QDate(2083, 1, 1)));
}

}  // namespace
