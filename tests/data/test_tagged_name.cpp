// Trace names carrying a call-site number: the number's digits after the
// name, the whole cut to a routine name's 12 characters.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/data/data_units.h"

namespace {

TEST(TaggedName, DigitsFollowTheNameWithinTwelveCharacters) {
    struct Case {
        std::string_view name;
        int tag;
        std::string_view want;
    };
    const Case cases[] = {
        {"MSEXPM", 10, "MSEXPM10"},
        {"MSEXPM", 0, "MSEXPM0"},
        {"RDATA", -7, "RDATA-7"},
        {"PREAID", 2147483647, "PREAID214748"},
        {"ABCDEFGHIJK", 123, "ABCDEFGHIJK1"},
        {"ABCDEFGHIJKL", 5, "ABCDEFGHIJKL"},
        {"ABCDEFGHIJKLMN", 5, "ABCDEFGHIJKL"},
        {"", -2147483647 - 1, "-2147483648"},
    };
    for (const Case& c : cases) EXPECT_EQ(tamberly::taggedName(c.name, c.tag), c.want) << c.name << ' ' << c.tag;
}

}  // namespace
