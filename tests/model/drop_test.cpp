// The leading observations removed before modelling: how many, the new start,
// every series cut alike, and the data file rewritten.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/core/text.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/model/drop.h"
#include "tests/support/output_series.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

// An input 1, 2, 3, ... beside the output y.
void loadWithInput(const std::vector<double>& y, int nper) {
    // The loader sets up one series; the lines below restate it as two, the input first and the
    // output second.
    vxtest::loadOutputSeries(y, nper, "SALES", 2001);
    const std::size_t nob = y.size();
    SER.NSERIE = 2;
    SER.NINP = 1;
    SER.SERNAM(1) = text::fixed("PRICE", NAME_LENGTH);
    SER.SERNAM(2) = text::fixed("SALES", NAME_LENGTH);
    SER.ITYP(1) = 1;
    SER.ITYP(2) = 0;
    // ZRAW holds the series one after the other, nob values each: the input in 1 to nob, the
    // output in nob + 1 to 2 nob. Each input value is its own observation number, so the first
    // value left after a cut tells how many went.
    for (std::size_t t = 1; t <= nob; ++t) {
        SER.ZRAW(t) = static_cast<double>(t);
        SER.ZRAW(nob + t) = y[t - 1];
    }
    FIN = FinalModelArea{};
    IRETC = RC_OK;
}

// The first non-zero value stands at zeros + 1; zeros must not exceed nob.
std::vector<double> leadingZeros(int zeros, int nob) {
    std::vector<double> y(static_cast<std::size_t>(nob), 5.0);
    for (int t = 0; t < zeros; ++t) y[static_cast<std::size_t>(t)] = 0.0;
    return y;
}

}  // namespace

struct DropCase {
    const char* what;
    int nper;
    // With nlead 0 the count comes from these zeros.
    int zeros;        // leading zeros of the output
    int nob;
    int nlead;        // DROP's argument
    int dropped;      // observations removed
    // Thirteen months cut from 2001/1 give 2002/2; six quarters give 2002/3.
    int year, period;  // the new start (from 2001/1)
};

class Drop : public ::testing::TestWithParam<DropCase> {};

TEST_P(Drop, RemovesTheLeadingObservationsOfEverySeries) {
    const DropCase c = GetParam();
    vxtest::RunFolder folder;
    loadWithInput(leadingZeros(c.zeros, c.nob), c.nper);
    DROP(c.nlead);
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ(FIN.NDROP, c.dropped);
    EXPECT_EQ(SER.NOB, c.nob - c.dropped);
    EXPECT_EQ(SER.IYEAR0, c.year);
    EXPECT_EQ(SER.IPER0, c.period);
    if (c.dropped == 0) return;
    // The file holds the kept span: the input from value dropped + 1 on.
    const auto fast = vxtest::readLines("FAST.DAT");
    ASSERT_GE(fast.size(), 4u);
    // Two right-aligned fields of ten characters: the observations kept, then the number of
    // series. For 24 less 3 the first is eight blanks and 21.
    EXPECT_EQ(fast[0].substr(0, 20), std::string(10 - std::to_string(c.nob - c.dropped).size(), ' ') +
                                         std::to_string(c.nob - c.dropped) + "         2");
    EXPECT_DOUBLE_EQ(SER.XVAL(1, 1), c.dropped + 1.0);
    EXPECT_DOUBLE_EQ(SER.XVAL(1, 2), c.zeros > c.dropped ? 0.0 : 5.0);
    // The last input value is still the old count, so the cut came off the front alone.
    EXPECT_DOUBLE_EQ(SER.XVAL(static_cast<std::size_t>(SER.NOB), 1), c.nob);
}

// The daily pair differs only in its zeros: three leave the span whole, five are all removed. In
// the last case a count of 2 against one observation removes nothing.
INSTANTIATE_TEST_SUITE_P(Spans, Drop, ::testing::Values(
    DropCase{"monthly, three zeros", 12, 3, 24, 0, 3, 2001, 4},
    DropCase{"monthly, zeros over the year end", 12, 13, 30, 0, 13, 2002, 2},
    DropCase{"daily, first value at 4", 7, 3, 30, 0, 0, 2001, 1},
    DropCase{"daily, first value at 6", 7, 5, 30, 0, 5, 2001, 6},
    DropCase{"no zeros", 12, 0, 24, 0, 0, 2001, 1},
    DropCase{"a given count", 4, 0, 20, 6, 6, 2002, 3},
    DropCase{"a count beyond the data", 12, 0, 1, 2, 0, 2001, 1}));

// Here NOB falls to 0 while NDROP stays 0, so NDROP does not account for the lost observations;
// NOBIN still gives the 10 read in.
TEST(Drop, AnOutputOfZerosLeavesNoObservations) {
    vxtest::RunFolder folder;
    loadWithInput(leadingZeros(10, 10), 12);
    DROP(0);
    EXPECT_EQ(SER.NOB, 0);
    EXPECT_EQ(TRIM.NOBIN, 10);
    EXPECT_EQ(FIN.NDROP, 0);
}

// The data are those of the monthly case with three zeros, which loses 3 observations, so a span
// of 24 shows the exemption at work. For the third variant an empty file is enough.
TEST(Drop, NodropAndCodedNamesKeepTheSpan) {
    for (int variant = 0; variant < 3; ++variant) {
        vxtest::RunFolder folder;
        loadWithInput(leadingZeros(3, 24), 12);
        if (variant == 0) TRG.ITRIGGER(TRIG_NODROP) = 1;
        if (variant == 1) SER.SERNAM(2) = text::fixed("__SALES", NAME_LENGTH);
        if (variant == 2) vxtest::writeFile("POOLPARAMS.RWF", "");
        DROP(0);
        EXPECT_EQ(SER.NOB, 24) << variant;
        EXPECT_EQ(FIN.NDROP, 0) << variant;
    }
}
