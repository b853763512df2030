// Data screening and repair: leading zeros (NOBZ), constant inputs (DETCHK)
// and zero runs filled on straight lines (INTERP, also inside RDATA3).
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/control/catalogue.h"
#include "engine/core/text.h"
#include "engine/data/array_api.h"
#include "engine/data/makefdaz.h"
#include "engine/data/screening.h"
#include "tests/data/data_fixture.h"

namespace tamberly::datatest {
namespace {

// Each test puts a small table into the global areas, runs one screening routine and reads the
// changes back from the same areas. Values stand twice, by row and series in XVAL and end to end
// in ZRAW, so a routine that drops rows or series has to keep both in step.
class Screening : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // The test of retained runs leaves WDS.ISNU at 2, under which DETCHK keeps a constant
        // input, so a value carried over would change the result of later tests.
        WDS = WorkingDataArea{};
        SCN.NLZCPY = 0;
    }
    // A committed table: the series' values in ZRAW and rows 1..NOB of XVAL.
    void table(int nper, int year, int period, const std::vector<std::string>& names,
               const std::vector<std::vector<double>>& values, const std::vector<int>& types = {}) {
        SER.NSERIE = static_cast<int>(names.size());
        SER.NINP = SER.NSERIE - 1;
        SER.NOB = static_cast<int>(values[0].size());
        SER.NPER = nper;
        SER.IYEAR0 = year;
        SER.IPER0 = period;
        for (int k = 1; k <= SER.NSERIE; ++k) {
            SER.SERNAM(k) = text::fixed(names[k - 1], NAME_LENGTH);
            SER.ITYP(k) = types.empty() ? 0 : types[k - 1];
            SER.ISERNO(k) = k;
            for (int t = 1; t <= SER.NOB; ++t) {
                SER.XVAL(t, k) = values[k - 1][t - 1];
                SER.ZRAW((k - 1) * SER.NOB + t) = values[k - 1][t - 1];
            }
        }
    }
    // The distance between series is the NOB of the moment, not the one table() set. After rows
    // are dropped, this finds the right values only if ZRAW was packed again to the new length.
    std::vector<double> raw(int k) const {
        std::vector<double> v;
        for (int t = 1; t <= SER.NOB; ++t) v.push_back(SER.ZRAW((k - 1) * SER.NOB + t));
        return v;
    }
    std::string name(int k) const { return text::trimRight(SER.SERNAM(k)); }
};

// ---- NOBZ --------------------------------------------------------------------

TEST_F(Screening, LeadingZerosOfTheOutputAreCountedAndDroppedFromEverySeries) {
    // The output opens with 0, 1e-11 and 0, and the tiny value counts as zero, so three rows go.
    // IN loses its 1, 2 and 3 as well, which keeps the series aligned in time. The start moves on
    // three periods, from 2019/11 over 2019/12 and 2020/1 to 2020/2.
    table(12, 2019, 11, {"IN", "OUT"}, {{1, 2, 3, 4, 5, 6}, {0, 1e-11, 0, 5, 6, 7}});
    SER.XVAL(2, MAX_SERIES + 1) = 9.0;
    NOBZ(1);
    EXPECT_EQ(SER.NLZERO, 3);
    EXPECT_EQ(SCN.NLZCPY, 3);
    EXPECT_EQ(SER.NOB, 3);
    EXPECT_EQ(SER.IYEAR0, 2020);
    EXPECT_EQ(SER.IPER0, 2);
    EXPECT_EQ(raw(1), (std::vector<double>{4, 5, 6}));
    EXPECT_EQ(raw(2), (std::vector<double>{5, 6, 7}));
    EXPECT_EQ(SER.XVAL(1, 1), 4.0);
    EXPECT_EQ(SER.XVAL(3, 2), 7.0);
    EXPECT_EQ(SER.XVAL(2, MAX_SERIES + 1), 0.0);
}

TEST_F(Screening, NothingIsDroppedWithoutLeadingZerosOrFromDailyData) {
    struct Case {
        const char* what;
        int nper;
        std::vector<double> output;
        int nlzero;  // -1: left as it was
    };
    // A count of 0 means NOBZ found nothing to drop, while -1 means it never set the count. An
    // output of zeros alone keeps its rows, since dropping them would leave no data. The daily and
    // five-day outputs do open with two zeros but stay whole because of their periodicity.
    const std::vector<Case> cases = {
        {"zero throughout", 12, {0, 0, 0}, 0},
        {"no leading zero", 12, {1, 0, 2}, 0},
        {"daily data", 7, {0, 0, 3}, -1},
        {"five-day data", 5, {0, 0, 3}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table(c.nper, 2020, 1, {"OUT"}, {c.output});
        SER.NLZERO = -1;
        NOBZ(2);
        EXPECT_EQ(SER.NLZERO, c.nlzero);
        EXPECT_EQ(SER.NOB, 3);
        EXPECT_EQ(raw(1), c.output);
        EXPECT_EQ(SER.IYEAR0, 2020);
    }
}

// ---- DETCHK ------------------------------------------------------------------

TEST_F(Screening, AConstantInputIsRemovedWithItsForecastFile) {
    table(12, 2020, 1, {"FLAT", "MOVING", "OUT"}, {{3, 3, 3, 3}, {1, 2, 3, 4}, {5, 6, 8, 7}});
    write("FLAT.ARI", "old\n");
    std::array<int, MAX_SERIES> flags;
    flags.fill(7);
    int anydel = 0;
    DETCHK(SER.NOB, flags, anydel);
    EXPECT_EQ(IRETC, RC_OK);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 0);
    EXPECT_EQ(flags[149], 0);
    EXPECT_EQ(anydel, 1);
    EXPECT_EQ(SER.NSERIE, 2);
    EXPECT_EQ(name(1), "MOVING");
    EXPECT_EQ(name(2), "OUT");
    // Removing series 1 renumbers the rest: OUT was series 3 at places 9 to 12 of ZRAW and must
    // now stand at 5 to 8.
    EXPECT_EQ(raw(2), (std::vector<double>{5, 6, 8, 7}));
    EXPECT_FALSE(exists("FLAT.ARI"));
    const std::string log = runLog();
    EXPECT_NE(log.find(" DELETING A SERIES DUE TO INTRINSIC STRUCTURE (VARIANCE=0.0) : FLAT"), std::string::npos);
    EXPECT_NE(log.find(" DELETING 3 .ARI FLAT"), std::string::npos);
}

TEST_F(Screening, EngineSeriesTypedInputsAndRetainedRunsKeepTheirConstantInputs) {
    struct Case {
        const char* what;
        std::string input;
        int type;
        int retained;
        int flag, anydel;
    };
    // Every input here is constant. The first two are passed over for their names and the last
    // because of ISNU. The typed input is found constant and sets anydel, but its flag ends at 0,
    // so an anydel of 1 does not prove that a series was removed.
    const std::vector<Case> cases = {
        {"intervention series", "I~P00012", 0, 0, 0, 0},
        {"fixed effect", "FIXED_EFF_3", 0, 0, 0, 0},
        {"typed input: flagged, then kept", "SUPPLIED", 1, 0, 0, 1},
        {"retained values present", "FLAT", 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table(12, 2020, 1, {c.input, "OUT"}, {{1, 1, 1, 1}, {5, 6, 8, 7}}, {c.type, 0});
        WDS.ISNU = c.retained;
        std::array<int, MAX_SERIES> flags{};
        int anydel = 0;
        DETCHK(SER.NOB, flags, anydel);
        EXPECT_EQ(IRETC, RC_OK);
        EXPECT_EQ(SER.NSERIE, 2);
        EXPECT_EQ(flags[0], c.flag);
        EXPECT_EQ(anydel, c.anydel);
    }
}

TEST_F(Screening, TheTestReachesIntoTheFutureValuesOfTheWorkCopy) {
    table(12, 2020, 1, {"STEPS_LATER", "OUT"}, {{2, 2, 2, 2}, {5, 6, 8, 7}});
    // The four equal values alone would count as constant, as FLAT does above. A first argument of
    // NOB + 1 = 5 takes in row 5 of the work copy, and the 3 there gives the input some variance.
    SCN.DETWRK(5, 1) = 3.0;
    std::array<int, MAX_SERIES> flags{};
    int anydel = 0;
    DETCHK(SER.NOB + 1, flags, anydel);
    EXPECT_EQ(flags[0], 0);
    EXPECT_EQ(SER.NSERIE, 2);
}

// The only series is the output, so removing it would leave no data. Flag, anydel and log all read
// as for a removal, and only NSERIE tells that the series is still there.
TEST_F(Screening, AConstantSingleSeriesIsFlaggedButKept) {
    MAKEBJ1B();
    table(12, 2020, 1, {"OUT"}, {{4, 4, 4}});
    std::array<int, MAX_SERIES> flags{};
    int anydel = 0;
    DETCHK(SER.NOB, flags, anydel);
    EXPECT_EQ(IRETC, RC_OK);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(anydel, 1);
    EXPECT_EQ(SER.NSERIE, 1);
    EXPECT_NE(runLog().find("DELETING POTENTIALLY"), std::string::npos);  // the removal notes
}

// ---- INTERP ------------------------------------------------------------------

TEST_F(Screening, ZeroRunsAreFilledOnAStraightLine) {
    struct Case {
        const char* what;
        std::vector<double> in, out;
        int changed;
    };
    // A run is replaced by equal steps between the good values on either side: 4 to 10 in three
    // steps is 2 a step, giving 6 and 8. The changed result reports only these line fills; in the
    // last case two zeros become 6 and it still is 0.
    const std::vector<Case> cases = {
        {"a run between good values", {4, 0, 0, 10, 2, 3}, {4, 6, 8, 10, 2, 3}, 1},
        {"near-zero values are bad too", {4, 1e-7, -1e-7, 10}, {4, 6, 8, 10}, 1},
        {"two runs", {2, 0, 4, 0, 0, 7}, {2, 3, 4, 5, 6, 7}, 1},
        // The values after 10 sum to 0.09: the walk stops, the later run stays.
        {"a dead tail ends the walk", {4, 0, 0, 10, 0.05, 0.02, 1e-7, 0.02}, {4, 6, 8, 10, 0.05, 0.02, 1e-7, 0.02}, 1},
        // No value before the first run and none after the last: only the
        // exact zeros after the first value take the value before them.
        {"runs at both ends", {0, 0, 5, 6, 0, 0}, {0, 0, 5, 6, 6, 6}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TRG.ITRIGGER(TRIG_INTERP) = 1;
        SER.NSERIE = 1;
        std::vector<double> hist = c.in;
        const std::array<std::int16_t, 8> prop{1, 12, 2020, 1, static_cast<std::int16_t>(hist.size()), 0, 0, 0};
        int changed = -1;
        INTERP(hist, prop, changed);
        EXPECT_EQ(changed, c.changed);
        ASSERT_EQ(hist.size(), c.out.size());
        for (std::size_t i = 0; i < hist.size(); ++i) EXPECT_DOUBLE_EQ(hist[i], c.out[i]) << i;
        EXPECT_EQ(TRG.ITRIGGER(TRIG_INTERP), 0);  // once per run
        EXPECT_EQ(SER.NOB, static_cast<int>(hist.size()));
    }
}

TEST_F(Screening, InterpLeavesSeveralSeriesAndASecondCallAlone) {
    std::vector<double> hist{4, 0, 0, 10, 1, 1, 1, 1};
    const std::array<std::int16_t, 8> two{2, 12, 2020, 1, 4, 0, 0, 0};
    int changed = -1;
    TRG.ITRIGGER(TRIG_INTERP) = 1;
    SER.NSERIE = 2;
    INTERP(hist, two, changed);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(hist[1], 0.0);
    // The refused call must leave the trigger on, because the single-series call below relies on
    // it.
    EXPECT_EQ(TRG.ITRIGGER(TRIG_INTERP), 1);

    const std::array<std::int16_t, 8> one{1, 12, 2020, 1, 4, 0, 0, 0};
    SER.NSERIE = 1;
    INTERP(hist, one, changed);
    EXPECT_EQ(changed, 1);
    // The first fill made this value 6. Putting the zero back gives the second call something to
    // fill, so its result of 0 comes from the spent trigger.
    hist[1] = 0.0;
    INTERP(hist, one, changed);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(hist[1], 0.0);
}

TEST_F(Screening, TheArrayReaderInterpolatesTheHistoryInForwardOrder) {
    TRG.ITRIGGER(TRIG_INTERP) = 1;
    // One series of 4 values, latest first: 10, 0, 0, 4 reads as 4, 0, 0, 10.
    write("ARRAY.API", "0\n0\n0\n1\n12\n2020\n1\n-4\n0\n0\n2\nOUT\n0\n10\n0\n0\n4\n");
    std::array<std::int16_t, 3> objectives{};
    std::array<std::int16_t, 8> prop{};
    std::array<std::int16_t, MAX_SERIES> types{};
    std::vector<char> names(MAX_SERIES * NAME_LENGTH, ' ');
    std::vector<double> hist(10, -1.0), ret(1), fut(1);
    std::int16_t status = 0;
    int stage = 0;
    RDATA3(objectives, prop, types, names, NAME_LENGTH, hist, ret, fut, status, stage);
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ((std::vector<double>(hist.begin(), hist.begin() + 4)), (std::vector<double>{4, 6, 8, 10}));
    // The file gives the count as -4, the minus sign standing for latest first. The caller gets 4
    // and values already in time order, so it must not turn them again.
    EXPECT_EQ(prop[4], 4);
}

}  // namespace
}  // namespace tamberly::datatest
