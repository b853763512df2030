// THETA.RPT and PI.TXT: how many weights are listed and where they stand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/control/catalogue.h"
#include "engine/forecast/weight_listings.h"
#include "tests/forecast/forecast_state.h"

namespace {

using namespace tamberly;

class WeightListings : public vxtest::ForecastState {};

// The record count is the larger of the lead count, 12 here, and the position of the last weight
// that counts. Five weights give 12 records, a hundred give 100, and one at index 40 gives 41
// because index 0 takes the first record.
TEST_F(WeightListings, ThetaReportRunsToTheLastWeightThatCountsButNeverShortOfTheLeads) {
    struct Case {
        const char* what;
        std::vector<double> psi;
        std::size_t records;
    };
    std::vector<double> dying(100, 0.0), lasting(100, 1.0), tail(100, 0.0);
    for (int i = 0; i < 5; ++i) dying[static_cast<std::size_t>(i)] = 1.0 / (i + 1);
    tail[0] = 1.0;
    // Small but still counted: the zeros between lag 0 and this weight must not end the listing
    // early.
    tail[40] = 2e-6;
    for (const Case& c : {Case{"dies out after lag 5", dying, 12}, Case{"never dies out", lasting, 100},
                          Case{"a last weight at lag 40", tail, 41}}) {
        writeThetaReport(c.psi.data(), 100, 12);
        const vxtest::Lines lines = vxtest::rawLines("THETA.RPT");
        ASSERT_EQ(lines.size(), c.records) << c.what;
        EXPECT_DOUBLE_EQ(std::stod(lines[0]), c.psi[0]) << c.what;
    }
}

// Holds nest: while one is alive a write only replaces the weights kept, and the end of the inner
// hold lists nothing. The braces matter, since the listing appears when the outer hold is
// destroyed.
TEST_F(WeightListings, AHeldThetaReportListsTheLastWeightsWhenTheOutermostEnds) {
    const std::vector<double> before(20, 1.0), first(20, 2.0), last(20, 3.0), none(20, 0.0);
    writeThetaReport(before.data(), 20, 12);
    {
        const HeldThetaReport outer;
        writeThetaReport(first.data(), 20, 12);
        {
            const HeldThetaReport inner;
            writeThetaReport(last.data(), 20, 12);
            // This call must not displace the 3.0 weights already held, which are the ones
            // expected after the block.
            writeThetaReport(none.data(), 20, 0);  // no weight that counts: no listing
        }
        EXPECT_TRUE(vxtest::rawLines("THETA.RPT").empty()) << "made fresh, its weights held";
    }
    const vxtest::Lines lines = vxtest::rawLines("THETA.RPT");
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_DOUBLE_EQ(std::stod(lines[0]), 3.0);
    writeThetaReport(first.data(), 20, 12);
    EXPECT_DOUBLE_EQ(std::stod(vxtest::rawLines("THETA.RPT")[0]), 2.0) << "listed at once again";
}

TEST_F(WeightListings, TheDistributedLagListingShowsEachSeriesByLagAndTheOutputOneLagLater) {
    MAKEBJ1B();  // the note catalogue
    FSV.LUOUT = 0;
    dataSet({"PRICE", "PROMO", "SALES"}, 100, 12, 2010, 1);
    constexpr int kRows = 120;
    // One block of kRows values per series, so the stride is 120 although only 100 lags are
    // listed.
    std::vector<double> piwt(3 * kRows, 0.0);
    for (int lag = 0; lag < kRows; ++lag) {
        piwt[static_cast<std::size_t>(lag)] = 0.5 + lag;             // PRICE
        piwt[static_cast<std::size_t>(kRows + lag)] = -0.25 * lag;   // PROMO
        piwt[static_cast<std::size_t>(2 * kRows + lag)] = 1.0 + lag;  // SALES
    }
    writeWeightListing(piwt.data(), kRows, 100, 3, 12.5);
    const vxtest::Lines lines = vxtest::rawLines("PI.TXT");
    ASSERT_GE(lines.size(), 100u);
    EXPECT_EQ(text::trimRight(lines[0]), "WE PRESENT THE MODEL AS A PDL/ADL");
    const auto constant = std::find_if(lines.begin(), lines.end(),
                                       [](const std::string& l) { return l.rfind(" RIGHT-HAND SIDE CONSTANT IS = ", 0) == 0; });
    ASSERT_NE(constant, lines.end());
    EXPECT_EQ(constant->size(), 80u);
    // The label fills the first 31 characters, and the number is read from the 25 after it.
    EXPECT_DOUBLE_EQ(std::stod(constant->substr(31, 25)), 12.5);
    const auto header = std::find(lines.begin(), lines.end(), "   LAG     PRICE   PROMO   SALES   ");
    ASSERT_NE(header, lines.end());

    const vxtest::Lines table(lines.end() - 100, lines.end());
    // PROMO shows -0.000 because -0.25 times 0 is negative zero. SALES shows 0.000 at lag 0, and
    // its first weight, 1.0, appears in the lag 1 row.
    EXPECT_EQ(table[0], "    0   0.500  -0.000   0.000");
    EXPECT_EQ(table[1], "    1   1.500  -0.250   1.000");
    // Five characters of lag plus three columns of eight.
    for (const std::string& row : table) EXPECT_EQ(row.size(), 29u);
    EXPECT_EQ(std::stoi(table[99].substr(0, 5)), 99);
}

}  // namespace
