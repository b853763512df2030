// The names of stored models and whether a stored model still belongs to
// the problem set.
#include <gtest/gtest.h>

#include "common/startmodel/stored_models.h"

namespace {

using namespace startmodel;

// The index runs one behind the number: names[8] is I09 and names[98] is I99. Two digits are a
// minimum width, so index 99 gives I100, and the numbering starts at 01, not at 00.
TEST(StoredModels, NumbersRunFrom01To99ThenOn) {
    const QStringList names = modelExtensions(QLatin1Char('I'));
    EXPECT_EQ(names.first(), "I01");
    EXPECT_EQ(names[8], "I09");
    EXPECT_EQ(names[9], "I10");
    EXPECT_EQ(names[98], "I99");
    EXPECT_EQ(names[99], "I100");
    EXPECT_EQ(names.last(), "I909");
    EXPECT_FALSE(names.contains("I00"));
}

// A model belongs when the output's name matches and each named input is either in the list or a
// generated variable: I~P00012SALES and FIXED_EFFECT1 pass though inputs lacks both. The
// 18-character output name is refused even though header and output agree.
TEST(StoredModels, AModelBelongsWhileItsSeriesExist) {
    const QStringList inputs{"PRICE", "ADVERT"};
    const QString header = QStringLiteral("SALES                                  3");
    const struct { const char* name; QStringList lines; QString output; bool belongs; } cases[] = {
        {"its series", {header, "     0", "PRICE", "     1", "ADVERT", "     1"}, "SALES", true},
        {"an input gone", {header, "     0", "PRICE", "     1", "RATES", "     1"}, "SALES", false},
        {"a gone input before the last block", {header, "     0", "RATES", "     1", "PRICE", "     1"}, "SALES", false},
        {"another output", {QStringLiteral("PROFIT                                 1"), "     0"}, "SALES", false},
        {"generated variables", {header, "     0", "I~P00012SALES", "     1", "FIXED_EFFECT1", "     1"}, "SALES", true},
        {"an output name longer than 14", {QStringLiteral("SALES_OF_THE_NORTH                     1")}, "SALES_OF_THE_NORTH", false},
        {"no lines", {}, "SALES", false},
    };
    for (const auto& c : cases) EXPECT_EQ(belongsToProblemSet(c.lines, c.output, inputs), c.belongs) << c.name;
}

}  // namespace
