// The calendar phase's steps and the value trigger files they read: each
// file changes what its step does.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <cmath>

#include "engine/control/calendar_phase_steps.h"
#include "engine/control/catalogue.h"
#include "engine/data/fixed_effects.h"
#include "engine/data/holiday_series.h"
#include "tests/data/calendar_table.h"

namespace tamberly::datatest {
namespace {

// The using-declarations make these helpers public because the lambdas in the case table below
// receive the fixture as a CalendarPhaseTest reference and call them through it, where protected
// access would not compile.
class CalendarPhaseTest : public CalendarTest {
public:
    using CalendarTest::table;
    using DataTest::runLog;
    // The result points into this fixture's own arrays, so it must not outlive the fixture; every
    // other field is zero or null from the value initialisation.
    EntryArgs args() {
        EntryArgs a{};
        a.objectives = objectives.data();
        a.dataProperties = properties.data();
        return a;
    }
    std::array<std::int16_t, 3> objectives{};
    std::array<std::int16_t, 8> properties{};
};

// A series of n sevens whose last values are zero: trailingZeros(100, 25) clears indexes 75 to 99.
// The count must not exceed n, or the first index would be negative and wrap to a huge one.
std::vector<double> trailingZeros(int n, int zeros) {
    std::vector<double> y(static_cast<std::size_t>(n), 7.0);
    for (int t = n - zeros; t < n; ++t) y[static_cast<std::size_t>(t)] = 0.0;
    return y;
}

TEST_F(CalendarPhaseTest, ValueTriggerFilesChangeTheirSteps) {
    // Each row runs twice, with its file and switch and then without them, and check gets the flag
    // so that one lambda holds both expectations.
    struct Case {
        const char* file;
        int slot;
        const char* content;
        std::function<void(CalendarPhaseTest&)> run;
        std::function<void(CalendarPhaseTest&, bool)> check;  // with the file, and without it
    };
    const Case cases[] = {
        {"COUNTRY.ZMT", TRIG_COUNTRY, "2\n",
         [](CalendarPhaseTest& f) {
             f.table("__010105SALES", 7, std::vector<double>(400, 5.0), 10);
             GENHOL();
         },
         [](CalendarPhaseTest& f, bool with) {
             // The file's 2 selects ROS02.HLD, which the folder does not hold. The step then adds
             // nothing and only the output remains, against 21 holiday series plus the output
             // without the file.
             EXPECT_EQ(f.runLog().find(" COUNTRY HOLIDAYS FILE NOT FOUND ROS02.HLD") != std::string::npos, with);
             EXPECT_EQ(SER.NSERIE, with ? 1 : 22);
         }},
        {"FORECON.ZMT", TRIG_FORECONF, "90\n",
         [](CalendarPhaseTest& f) {
             f.table("SALES", 12, std::vector<double>(60, 5.0), 12);
             OPT.OPTREAL(opt::CRIT_FORECAST) = 1.96;
             calendar_steps::testLevels(f.args());
         },
         [](CalendarPhaseTest&, bool with) {
             // 90 is a two-sided level, so the value is the normal quantile at 0.95. Without the
             // file the 1.96 set before the call must survive.
             EXPECT_NEAR(OPT.OPTREAL(opt::CRIT_FORECAST), with ? 1.644854 : 1.96, 1e-5);
         }},
        {"DEADCUST.ZMT", TRIG_DEADCUST, "30\n",
         [](CalendarPhaseTest& f) {
             // 25 zeros lie between the two limits, so the outcome depends on which limit is in
             // force.
             f.table("SALES", 12, trailingZeros(100, 25), 12);
             copyValuesToRaw();
             OPT.OPTINT(opt::LOCAL_TRENDS) = 1;
             calendar_steps::shortAndSparseOutputs(f.args());
         },
         [](CalendarPhaseTest&, bool with) {
             // 25 trailing zeros pass the limit of 20 but not the file's 30.
             EXPECT_EQ(OPT.OPTINT(opt::LOCAL_TRENDS), with ? 1 : 0);
             EXPECT_EQ(TRG.ITRIGGER(TRIG_NOTREND), with ? 0 : 1);
         }},
        {"2SEASON.ZMT", TRIG_2SEASON, "7\n",
         [](CalendarPhaseTest& f) {
             f.table("SALES", 24, std::vector<double>(400, 5.0), 12);
             SEA.NSEAS = 1;
             SEA.ISEAS(1) = 24;
             SEA.ISEAS(2) = 0;
             THEXMAT();
         },
         [](CalendarPhaseTest&, bool with) {
             EXPECT_EQ(SEA.NSEAS, with ? 2 : 1);
             EXPECT_EQ(SEA.ISEAS(1), with ? 7 : 24);
             // Each cycle adds one dummy fewer than its length, since one position is the base:
             // the output plus 6 for the cycle of 7 plus 23 for the cycle of 24 makes 30, against
             // 24 with the single cycle.
             EXPECT_EQ(SER.NSERIE, with ? 1 + 6 + 23 : 1 + 23);
         }},
    };
    for (const Case& c : cases)
        for (bool with : {true, false}) {
            // The steps work on global tables, so all three are reset before each run; otherwise
            // switches and options set by one row would carry into the next. The two options below
            // have to be set after this reset, which would wipe them.
            SER = SeriesTable{};
            OPT = OptionStore{};
            TRG = TriggerArea{};
            OPT.OPTINT(opt::AUTOMATIC) = 1;
            OPT.OPTINT(opt::ESTIMATION) = 1;
            IRIDA(c.file);
            if (with) {
                write(c.file, c.content);
                // The presence of a value file is signalled by its slot, so the run with the file
                // needs both the file and the slot.
                TRG.ITRIGGER(static_cast<std::size_t>(c.slot)) = 1;
            }
            c.run(*this);
            ASSERT_EQ(IRETC, RC_OK) << c.file;
            // The trace names the file and the variant, which the failures inside the shared check
            // lambdas would not show.
            SCOPED_TRACE(std::string(c.file) + (with ? " present" : " absent"));
            c.check(*this, with);
            // The log is restarted after each run. The country check searches the whole log, and
            // the message from the run with the file would otherwise be found again in the run
            // without it.
            io::close(LU_RUNLOG, true);
            io::open(LU_RUNLOG, "VELTRIX.TXT");
        }
}

TEST_F(CalendarPhaseTest, MissingFutureValueStopsThePass) {
    table("SALES", 12, std::vector<double>(40, 5.0), 3, 1);
    WDS.IWNU = 3;
    // The block is the series name followed by one value for each of the three forecast periods.
    // The second version lacks the last value, which is enough to make the step return false and
    // set the return code.
    write("DATAYOU.123", "X1\n1\n2\n3\n");
    EXPECT_TRUE(calendar_steps::futureValuesCheck());
    write("DATAYOU.123", "X1\n1\n2\n");
    EXPECT_FALSE(calendar_steps::futureValuesCheck());
    EXPECT_EQ(IRETC, 2218);
    EXPECT_EQ(returnCodeText(2218), "PROBLEMS WITH DATAYOU.123 (B)");
}

TEST_F(CalendarPhaseTest, TestLevelsGiveTheCriticalValues) {
    table("SALES", 12, std::vector<double>(60, 5.0), 12);
    OPT.CONFNEC = 90;
    // An out-of-range level is replaced, not clipped: 99.5 becomes 95 and not 99, and the stored
    // CONFSS changes with it.
    OPT.CONFSS = 99.5;  // above 99 without a control file: 95
    OPT.OPTINT(opt::MAX_OUTLIERS) = 40;
    calendar_steps::testLevels(args());
    EXPECT_NEAR(OPT.OPTREAL(32), 1.644854, 1e-5);
    EXPECT_EQ(OPT.CONFSS, 95);
    EXPECT_NEAR(OPT.OPTREAL(33), 1.959964, 1e-5);
    // Slot 31 must follow the corrected level too, so it equals the 0.975 quantile in slot 33.
    EXPECT_EQ(OPT.OPTREAL(31), OPT.OPTREAL(33));
    // 60 observations allow 30, so the requested 40 is cut.
    EXPECT_EQ(OPT.OPTINT(opt::MAX_OUTLIERS), 30);  // at most half the observations
}

// The outlier limit once the inputs were screened: a share of the
// observations, at most 99 series in all, a fifth of a longer series, and
// halved; the lead search is off afterwards.
TEST_F(CalendarPhaseTest, OutlierLimitAfterScreening) {
    struct Case {
        int nob, nper, inputs, limit;
    };
    // The halving drops the remainder: 25 gives 12, 85 gives 42 and 5 gives 2. The first term of
    // each minimum is 99 less the inputs, so 120 inputs would make it negative, and the limit has
    // to stop at 0.
    const Case cases[] = {
        {350, 12, 20, 12},  // min(79, 24) + 1 = 25, below 70, halved
        {700, 12, 10, 42},  // min(89, 84) + 1 = 85
        {700, 12, 95, 2},   // min(4, 84) + 1 = 5
        {200, 12, 120, 0},  // no room left: 0
        {40, 12, 5, 5},     // a quarter of 40, halved
        {40, 7, 5, 4},      // daily: a fifth
        {100, 12, 5, 8},    // min(94, 16) + 1 = 17
    };
    for (const Case& c : cases) {
        table("SALES", c.nper, std::vector<double>(static_cast<std::size_t>(c.nob), 5.0), 0, c.inputs);
        SER.NINP = c.inputs;
        // A nonzero start value, so that the zero expected below proves the step cleared it.
        OPT.OPTINT(opt::MAX_LEAD) = 2;
        calendar_steps::outlierLimitAfterScreening();
        EXPECT_EQ(OPT.OPTINT(opt::MAX_OUTLIERS), c.limit) << c.nob << " observations, " << c.inputs << " inputs";
        EXPECT_EQ(OPT.OPTINT(opt::MAX_LEAD), 0);
    }
}

TEST_F(CalendarPhaseTest, SeasonalLevelsOfTheData) {
    struct Case {
        int nper, nob, nseas, first, second;
    };
    // Daily data of three years: the day level (week-of-year off by the
    // month dummies' NOWEEKLY); monthly data of 40 observations: the month level.
    const Case cases[] = {{7, 1095, 1, 7, 0}, {12, 40, 1, 12, 0}, {12, 36, 0, 0, 0}, {7, 10, 0, 0, 0}};
    // The short rows sit below the thresholds: 36 months give no level while 40 do, and ten days
    // are too few for the weekly cycle. An unused second level reads 0.
    for (const Case& c : cases) {
        SER = SeriesTable{};
        table("SALES", c.nper, std::vector<double>(static_cast<std::size_t>(c.nob), 5.0), 10, 2);
        OPT.OPTINT(opt::FIXUP) = 1;
        OPT.OPTINT(opt::GROUP_MIN) = 9;
        TRG.ITRIGGER(TRIG_NOWEEKLY) = c.nper == 7 ? 1 : 0;
        calendar_steps::seasonalLevels();
        EXPECT_EQ(SEA.NSEAS, c.nseas) << c.nper << " " << c.nob;
        EXPECT_EQ(SEA.ISEAS(1), c.first);
        EXPECT_EQ(SEA.ISEAS(2), c.second);
        // The minimum of 9 set in GROUP_MIN has to reach TREND_GROUP_MIN in this case.
        if (c.nper == 12 && c.nob == 40) { EXPECT_EQ(OPT.OPTINT(opt::TREND_GROUP_MIN), 9); }
    }
}

}  // namespace
}  // namespace tamberly::datatest
