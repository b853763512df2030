// The canned model list and its dependence on the seasonality.
#include <gtest/gtest.h>

#include "workbench/main/model_options_list.h"

namespace {

// Keeps the codes in list order, so one comparison finds a missing, an extra or a misplaced model.
std::vector<int> codes(int seasonality) {
    std::vector<int> out;
    for (const CannedModel& c : cannedModels(seasonality)) out.push_back(c.code);
    return out;
}

TEST(CannedModels, TheListFollowsTheSeasonality) {
    // The seasonal list has 23 entries and the plain one 17: codes 10, 11, 13, 14, 15 and 98 drop
    // out. The cases 3 and 4 pin the border between the two.
    const std::vector<int> seasonal{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 98, 51, 52, 97, 99, 199, 200};
    const std::vector<int> plain{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 51, 52, 97, 99, 199, 200};
    const struct {
        int seasonality;
        const std::vector<int>& expected;
    } cases[] = {{0, plain}, {1, plain}, {3, plain}, {4, seasonal}, {12, seasonal}, {52, seasonal}};
    for (const auto& c : cases) EXPECT_EQ(codes(c.seasonality), c.expected) << "seasonality " << c.seasonality;
}

TEST(CannedModels, TextsAndGroupsAreTheUsersOwn) {
    const auto list = cannedModels(12);
    const struct {
        // The place in the list, not the code: with seasonality 12, place 16 holds code 98 and
        // place 22 code 200.
        std::size_t place;
        const char* text;
        int menu;
    } cases[] = {
        {0, "AUTOMATIC", 3},
        {12, "DAMPED TREND LINEAR EXPONENTIAL SMOOTHING NO CONSTANT", 0},
        {16, "HOLT-WINTERS  TREND PLUS MULTIPLICATIVE SEASONAL FACTORS (TREND FORM)", 0},
        {18, "REGRESSION WITH AR(1) CORRECTION", 1},
        {22, "AUTOMATIC & VELXLITE MODEL IS CREATED", 3},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(list.at(c.place).description, c.text);
        EXPECT_EQ(list.at(c.place).menuType, c.menu) << c.text;
    }
    // Without codes 10 and 11, code 12 moves up to place 10 and keeps its text.
    EXPECT_STREQ(cannedModels(3).at(10).description, "DAMPED TREND LINEAR EXPONENTIAL SMOOTHING NO CONSTANT");
}

}  // namespace
