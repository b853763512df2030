// The model-stage set-up before the tournament: the last option rules, the
// fixed configuration of SWISS.ZMT, the final checks, the outputs that need
// no search, the future values the inputs need, and the interactions of two
// nested seasonal cycles.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>

#include "engine/control/argument_checks.h"
#include "engine/control/calendar_phase_steps.h"
#include "engine/control/initial.h"
#include "engine/control/model_stage_setup.h"
#include "engine/control/model_stage_steps.h"
#include "engine/control/retcode.h"
#include "engine/data/fixed_effect_interactions.h"
#include "engine/data/fixed_effects.h"
#include "engine/data/generated_series.h"
#include "engine/forecast/report_state.h"
#include "engine/model/model_file.h"
#include "tests/data/calendar_table.h"

namespace tamberly::datatest {
namespace {

// Puts small made-up series through the set-up steps that come before the model search and
// compares the options, trigger slots, files and return codes they leave behind. The steps work on
// global state, so the fixture gives that state known starting values and lends the caller's
// arrays to the engine through args(). The table-driven tests call TearDown and SetUp themselves
// for each row, so that one row's switches do not decide the next row's result. Within a row the
// reset comes first, then the series and the row's own switches, then the call under test, then
// the comparison.
class ModelStageTest : public CalendarTest {
public:
    using CalendarTest::table;
    using DataTest::write;
    using DataTest::exists;
    // The returned arguments point into the fixture's own arrays, so what the engine writes
    // through them can be read back after the call: NUMBFORE.ZMT puts its 7 into properties[7],
    // the seasonal-dummy choice puts 11 into objectives[0]. The pointers are valid only while the
    // fixture lives.
    EntryArgs args() {
        EntryArgs a{};
        a.objectives = objectives.data();
        a.dataProperties = properties.data();
        return a;
    }
    std::array<std::int16_t, 3> objectives{};
    std::array<std::int16_t, 8> properties{};

protected:
    // The base set-up runs first so that the values assigned here are the ones a test starts from.
    // With IPRSW at 1 throughout, a rule that clears a switch becomes visible; ISNOOP at 1 keeps
    // the no-snooping rule quiet until a row sets it to 0.
    void SetUp() override {
        CalendarTest::SetUp();
        INI.ISWISS = 0;
        TRG.ISNOOP = 1;
        OPT.IPRSW.fill(1);
    }
    // ISWISS is a global and outlives the test object, so a test that left it at 1 would pass the
    // fixed configuration on to whatever runs next.
    void TearDown() override {
        INI.ISWISS = 0;
        CalendarTest::TearDown();
    }
};

int word(int k) { return OPT.OPTINT(static_cast<std::size_t>(k)); }
// A slot counts as on only when it holds exactly 1; another nonzero value reads as off.
bool slotOn(int k) { return TRG.ITRIGGER(static_cast<std::size_t>(k)) == 1; }

// The fixed seed gives the same series on each run with the same standard library, so a failure
// can be repeated. Rows that share length, level and seed share their data, which lets two rows
// differ in one switch alone. A count of 0 gives an empty series.
std::vector<double> noisy(int n, double level, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> e(0.0, 1.0);
    std::vector<double> y;
    for (int t = 0; t < n; ++t) y.push_back(level + e(random));
    return y;
}

TEST_F(ModelStageTest, LastOptionRulesFollowTheirConditions) {
    // The lambdas capture nothing and get the fixture as an argument. They can call table, write
    // and exists on it because the fixture re-declares these names as public; protected members
    // could not be reached through a ModelStageTest reference from inside the test's own derived
    // class.
    struct Case {
        const char* what;
        std::function<void(ModelStageTest&)> prepare;
        std::function<void(ModelStageTest&)> check;
    };
    const Case cases[] = {
        {"short monthly data take local trends and at most 4 outliers",
         [](ModelStageTest& f) {
             f.table("SALES", 12, noisy(20, 50, 1), 12);
             OPT.OPTINT(opt::SUFF_DETERMINISTIC) = 1;
             // The limit starts above the expected 4, so the result shows a cut and not a
             // leftover.
             OPT.OPTINT(opt::MAX_OUTLIERS) = 9;
         },
         [](ModelStageTest&) {
             EXPECT_EQ(word(opt::MAX_OUTLIERS), 4);
             EXPECT_DOUBLE_EQ(OPT.OPTREAL(opt::LEVEL_DETERMINISTIC), 0.25);
         }},
        {"30 monthly observations switch local trends on",
         [](ModelStageTest& f) {
             f.table("SALES", 12, noisy(30, 50, 2), 12);
             OPT.OPTINT(opt::SUFF_DETERMINISTIC) = 1;
             OPT.OPTINT(opt::PULSES) = 1;
             OPT.OPTINT(opt::MAX_OUTLIERS) = 9;
         },
         [](ModelStageTest&) { EXPECT_EQ(word(opt::LOCAL_TRENDS), 1); }},
        {"the seasonal-dummy objective keeps local trends off",
         [](ModelStageTest& f) {
             f.table("SALES", 12, noisy(30, 50, 2), 12);
             OPT.OPTINT(opt::SUFF_DETERMINISTIC) = 1;
             OPT.OPTINT(opt::PULSES) = 1;
             OPT.OPTINT(opt::MAX_OUTLIERS) = 9;
             // Series and options equal those of the row before, so the objective code alone
             // accounts for local trends staying at 0 here and going to 1 there.
             f.objectives[0] = 11;
         },
         [](ModelStageTest&) { EXPECT_EQ(word(opt::LOCAL_TRENDS), 0); }},
        {"10 observations left over the series: 2 outliers, no trends",
         [](ModelStageTest& f) {
             // 12 observations less 2 inputs leave the 10 of the title. The group sizes are taken
             // from all 12 rows instead: 0.2 x 12 = 2.4, which ends as 2.
             f.table("SALES", 1, noisy(12, 50, 3), 4, 2);
             OPT.OPTINT(opt::MAX_OUTLIERS) = 9;
             OPT.OPTINT(opt::LOCAL_TRENDS) = 1;
         },
         [](ModelStageTest&) {
             EXPECT_EQ(word(opt::MAX_OUTLIERS), 2);
             EXPECT_EQ(word(opt::LOCAL_TRENDS), 0);
             EXPECT_EQ(word(opt::GROUP_MIN), 2);  // 0.2 x 12
             EXPECT_EQ(word(opt::TREND_GROUP_MIN), 2);
         }},
        {"6 observations left over the series: 1 outlier, group size 3",
         [](ModelStageTest& f) {
             // 8 observations less 2 inputs leave 6. The share of the row above would give 0.2 x 8
             // = 1.6, so the expected group size of 3 does not come from it.
             f.table("SALES", 1, noisy(8, 50, 4), 4, 2);
             OPT.OPTINT(opt::MAX_OUTLIERS) = 9;
         },
         [](ModelStageTest&) {
             EXPECT_EQ(word(opt::MAX_OUTLIERS), 1);
             EXPECT_EQ(word(opt::GROUP_MIN), 3);
         }},
        {"STEPUPDE.ZMT keeps the outlier count of short data",
         [](ModelStageTest& f) {
             f.table("SALES", 1, noisy(8, 50, 4), 4, 2);
             f.write("STEPUPDE.ZMT", "0\n");
             // The series is that of the row before, where the limit came out as 1. With this slot
             // on and the file written, the 0 set below has to survive, while the deterministic
             // test still goes from 1 to 0.
             TRG.ITRIGGER(TRIG_STEPUPDE) = 1;
             OPT.OPTINT(opt::MAX_OUTLIERS) = 0;
             OPT.OPTINT(opt::SUFF_DETERMINISTIC) = 1;
             OPT.OPTINT(opt::PULSES) = 1;
         },
         [](ModelStageTest&) {
             EXPECT_EQ(word(opt::MAX_OUTLIERS), 0);
             EXPECT_EQ(word(opt::SUFF_DETERMINISTIC), 0);
         }},
        {"a control file without a starting model or stochastic test switches ARIMA off",
         [](ModelStageTest& f) {
             f.table("SALES", 12, noisy(60, 50, 5), 12);
             TRG.ICTLFL = 1;
         },
         [](ModelStageTest&) { EXPECT_TRUE(slotOn(TRIG_NOARIMA)); }},
        {"NUMBFORE.ZMT sets the forecasts of one series",
         [](ModelStageTest& f) {
             f.table("SALES", 12, noisy(60, 50, 6), 12);
             // The table asks for 12 forecasts, so a 7 can only come from this file. It has to
             // arrive in ENT.NF and in the caller's array, which are separate places.
             f.write("NUMBFORE.ZMT", "7\n");
             TRG.ITRIGGER(TRIG_NUMBFORE) = 1;
         },
         [](ModelStageTest& f) {
             EXPECT_EQ(ENT.NF, 7);
             EXPECT_EQ(f.properties[7], 7);
             EXPECT_EQ(word(opt::FORECASTING), 1);
         }},
        {"no snooping clears report switch 35; mode 2 asks for the adjusted values; mode 4 stores no model",
         [](ModelStageTest& f) {
             f.table("SALES", 12, noisy(60, 50, 7), 12);
             // Start values are the opposite of what is expected: IADJSW goes from 0 to 1, STOREMF
             // from 1 to 0 and switch 35 from the fixture's 1 to 0. A rule that did nothing would
             // therefore fail.
             TRG.ISNOOP = 0;
             ENT.IMODE0 = 2;
             RPT.IADJSW = 0;
             OPT.STOREMF = 1;
         },
         [](ModelStageTest&) {
             EXPECT_EQ(OPT.IPRSW(35), 0);
             EXPECT_EQ(RPT.IADJSW, 1);
             EXPECT_EQ(OPT.STOREMF, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest has already called SetUp once and will call TearDown after the body, so tearing
        // down before setting up keeps the two in pairs.
        TearDown();
        SetUp();
        // The fixture's SetUp does not touch these arrays. Without the clearing, the 11 stored by
        // the seasonal-dummy row would still apply to the rows after it.
        objectives = {};
        properties = {};
        c.prepare(*this);
        model_stage::lastOptionRules(args());
        c.check(*this);
    }
}

TEST_F(ModelStageTest, SwissConfigurationIsFixed) {
    for (const char* name : {"SALES", "GAS-OUT"}) {
        SCOPED_TRACE(name);
        table(name, 12, noisy(60, 50, 8), 12);
        OPT.OPTINT(opt::CONSTANCY) = 1;
        // Needed on the second name too, because the first round left the limit at 25.
        OPT.OPTINT(opt::MAX_OUTLIERS) = 0;
        // With ISWISS at 0 the call must leave the options alone; the 0 set above would otherwise
        // turn into 25.
        model_stage::swissConfiguration();
        EXPECT_EQ(word(opt::MAX_OUTLIERS), 0) << "only with SWISS.ZMT";
        INI.ISWISS = 1;
        OPT.OPTINT(opt::LOCAL_TRENDS) = 1;
        model_stage::swissConfiguration();
        // The table was built with 12 forecasts, so 24 shows that the configuration overrides the
        // caller's count.
        EXPECT_EQ(ENT.NF, 24);
        EXPECT_EQ(ENT.IMODE, 4);
        EXPECT_EQ(word(opt::MAX_OUTLIERS), 25);
        // The outlier limit is also left in a file of one line, and it has to agree with the
        // option: 25 in both.
        EXPECT_EQ(lines("STEPUPDE.ZMT").size(), 1u);
        EXPECT_EQ(std::stoi(lines("STEPUPDE.ZMT")[0]), 25);
        EXPECT_EQ(word(opt::LOCAL_TRENDS), 0);
        EXPECT_EQ(word(opt::SEASONAL_PULSES), 1);
        EXPECT_EQ(word(opt::CONSTANCY), 0);
        EXPECT_DOUBLE_EQ(OPT.OPTREAL(opt::CRIT_FORECAST), 1.28);
        EXPECT_DOUBLE_EQ(OPT.CONFSS, 0.2);
        for (int k : {TRIG_INVERT, TRIG_NOSEASP, TRIG_NOLEVEL, TRIG_NOVARCON, TRIG_NOSIM, TRIG_NOPARCON, TRIG_ADJUSTED})
            EXPECT_TRUE(slotOn(k)) << k;
        // Without this the second name would start with the configuration active and fail the
        // check that expects no change.
        INI.ISWISS = 0;
    }
}

TEST_F(ModelStageTest, FinalChecksSetTheirSwitchesAndCodes) {
    struct Case {
        const char* what;
        std::function<void(ModelStageTest&)> prepare;
        // Handed to finalChecks as an argument, unlike the other conditions, which the rows set in
        // the global state.
        bool qubix;
        int code;  // IRETC after the checks
        std::function<void(ModelStageTest&)> check;
    };
    const auto none = [](ModelStageTest&) {};
    const Case cases[] = {
        {"objective 11 on 6 quarters", [](ModelStageTest& f) {
             // 6 and 7 quarters are the two sides of the limit for objective 11: the first ends
             // with RC_OBS_FOR_MODEL, the second passes.
             f.table("SALES", 4, noisy(6, 50, 9), 4);
             f.objectives[0] = 11;
         }, false, RC_OBS_FOR_MODEL, none},
        {"objective 11 on 7 quarters", [](ModelStageTest& f) {
             f.table("SALES", 4, noisy(7, 50, 9), 4);
             f.objectives[0] = 11;
         }, false, RC_OK, none},
        {"no forecasts with an input of type 1", [](ModelStageTest& f) {
             f.table("SALES", 12, noisy(40, 50, 10), 0, 1);
         }, false, RC_TYPED_NO_FORECAST, none},
        {"a measurement run", [](ModelStageTest& f) {
             f.table("SALES", 12, noisy(40, 50, 10), 12);
             f.objectives[0] = 97;
             // Switched on beforehand so that its clearing by objective 97 can be seen; the other
             // three slots have to go the opposite way.
             TRG.ITRIGGER(TRIG_SNOOP) = 1;
         }, false, RC_OK, [](ModelStageTest&) {
             EXPECT_FALSE(slotOn(TRIG_SNOOP));
             for (int k : {TRIG_NOARIMA, TRIG_NOCSV, TRIG_NOAUX}) EXPECT_TRUE(slotOn(k)) << k;
         }},
        {"long daily data", [](ModelStageTest& f) {
             f.table("__010105SALES", 7, noisy(900, 50, 11), 7);
             // Both ARIMA slots are on at the start. The request to use ARIMA wins, so
             // TRIG_NOARIMA has to be off afterwards.
             TRG.ITRIGGER(TRIG_USEARIMA) = 1;
             TRG.ITRIGGER(TRIG_NOARIMA) = 1;
             TRG.ITRIGGER(TRIG_CURRENT_INP) = 1;
         }, false, RC_OK, [](ModelStageTest&) {
             EXPECT_FALSE(slotOn(TRIG_NOARIMA));
             EXPECT_EQ(word(opt::MAX_OUTLIERS), 100);
             EXPECT_FALSE(slotOn(TRIG_CURRENT_INP));
             EXPECT_TRUE(slotOn(TRIG_NOTSAY));
         }},
        {"QUBIX.ZMT", [](ModelStageTest& f) {
             f.table("SALES", 12, noisy(40, 50, 12), 12);
             for (int k : {TRIG_ROLLING, TRIG_ADJUSTED, TRIG_ZMT2SIP}) TRG.ITRIGGER(static_cast<std::size_t>(k)) = 1;
             // The slot and its file have to go together: the check wants the trigger cleared and
             // the file deleted.
             f.write("ROLLING.ZMT", "3\n");
         }, true, RC_OK, [](ModelStageTest& f) {
             for (int k : {TRIG_ROLLING, TRIG_ADJUSTED, TRIG_ZMT2SIP}) EXPECT_FALSE(slotOn(k)) << k;
             for (int k : {TRIG_NOMGMT, TRIG_MUTE}) EXPECT_TRUE(slotOn(k)) << k;
             EXPECT_FALSE(f.exists("ROLLING.ZMT"));
         }},
        {"OSPRINAL.ZMT without a control file", [](ModelStageTest& f) {
             f.table("SALES", 12, noisy(40, 50, 13), 12);
             TRG.ITRIGGER(TRIG_OSPRINAL) = 1;
             for (int k : {opt::SUFF_STOCHASTIC, opt::SUFF_DETERMINISTIC, opt::VARIANCE_TEST})
                 OPT.OPTINT(static_cast<std::size_t>(k)) = 1;
         }, false, RC_OK, [](ModelStageTest&) {
             for (int k : {opt::SUFF_STOCHASTIC, opt::SUFF_DETERMINISTIC, opt::VARIANCE_TEST}) EXPECT_EQ(word(k), 0) << k;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        objectives = {};
        c.prepare(*this);
        // The return value and IRETC must tell the same story: true exactly when the code is
        // RC_OK.
        EXPECT_EQ(model_stage::finalChecks(args(), c.qubix), c.code == RC_OK);
        EXPECT_EQ(IRETC, c.code);
        c.check(*this);
    }
}

TEST_F(ModelStageTest, OutputsWithoutVariationGetTheirModelWithoutSearch) {
    struct Case {
        const char* what;
        std::vector<double> y;
        int ndif;      // differencing of the output in the model
        int kconst;
        // Compared only when kconst is 1, so the 0 in the row without a constant is a filler.
        double constv;
        // Expected estimation switch: 1 for the straight line, 0 for the other rows, whose model
        // is taken as written.
        int estimation;
    };
    const Case cases[] = {
        {"a straight line", {3, 5, 7, 9, 11, 13, 15, 17}, 1, 1, 2.0, 1},
        {"a constant", std::vector<double>(8, 4.5), 0, 1, 4.5, 0},
        {"steps below rounding", {1, 1.000001, 1.000002, 1.000001, 1.000003, 1.000004, 1.000002, 1.000005}, 1, 0, 0, 0},
        {"one observation", {6.25}, 0, 1, 6.25, 0},
    };
    // An output in small units whose every change is below the rounding step
    // still varies: it keeps its model search.
    {
        table("SALES", 4, {1e-6, 3e-6, 2e-6, 5e-6, 4e-6, 6e-6, 5e-6, 8e-6}, 4);
        bool checked = false;
        ASSERT_TRUE(model_stage::outputsWithoutVariation(checked));
        // Both switches stay at 1 and no starting model is written, which is how a series that
        // goes on to the search looks.
        EXPECT_EQ(word(opt::AUTOMATIC), 1);
        EXPECT_EQ(word(opt::ESTIMATION), 1);
        EXPECT_FALSE(exists("STARTMOD.123"));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        table("SALES", 4, c.y, 4);
        // Put there for all rows, so that its absence after the call means a deletion.
        write("DATAYOU.123", "X\n");
        bool checked = false;
        ASSERT_TRUE(model_stage::outputsWithoutVariation(checked));
        EXPECT_EQ(IRETC, RC_OK);
        EXPECT_EQ(word(opt::AUTOMATIC), 0);
        EXPECT_EQ(word(opt::IDENTIFICATION), 0);
        EXPECT_EQ(word(opt::ESTIMATION), c.estimation);
        ASSERT_TRUE(exists("STARTMOD.123"));
        // Emptied so that the values compared below can only come from the file just written.
        MODTAB = ModelTable{};
        ASSERT_TRUE(readModelFile("STARTMOD.123", 1));
        EXPECT_EQ(MODTAB.NDIF(1), c.ndif);
        EXPECT_EQ(MODTAB.ICONST, c.kconst);
        if (c.kconst == 1) {
            EXPECT_NEAR(MODTAB.CONST, c.constv, 1e-4);
        }
        EXPECT_EQ(exists("DATAYOU.123"), c.y.size() > 1) << "one observation drops the future values";
    }
}

TEST_F(ModelStageTest, TypedInputsNeedTheirFutureValues) {
    struct Case {
        const char* what;
        std::function<void(ModelStageTest&)> prepare;
        int code;
    };
    const Case cases[] = {
        {"no future-values file", [](ModelStageTest&) {}, RC_CAUSE_FILE_EXPECTED},
        {"a starting model brings its own", [](ModelStageTest&) { TRG.ITRIGGER(TRIG_STARTMOD) = 1; }, RC_OK},
        {"an intervention needs none",
         [](ModelStageTest&) { SER.SERNAM(1) = text::fixed("I~P00012", NAME_LENGTH); }, RC_OK},
        {"the file is given", [](ModelStageTest& f) { f.write("DATAYOU.123", "X1\n1\n2\n3\n"); }, RC_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        table("SALES", 12, noisy(40, 50, 14), 3, 1);
        OPT.OPTINT(opt::AUTOMATIC) = 0;
        OPT.OPTINT(opt::FORECASTING) = 1;
        c.prepare(*this);
        // Looked up before the call, so that the last check depends on what the row supplied:
        // VX50RES.123 has to appear exactly when DATAYOU.123 was there at the start.
        const bool given = exists("DATAYOU.123");
        EXPECT_EQ(modelStageSetup(args()) == ModelStageEnd::Continue, c.code == RC_OK);
        EXPECT_EQ(IRETC, c.code);
        EXPECT_EQ(exists("VX50RES.123"), given);
    }
}

// Hourly data of a 3-hour and a 24-hour cycle: the output moves with the
// 3-hour position in the first hours of the day only.
TEST_F(ModelStageTest, InteractionsOfTheStrongestFirstLevelDummies) {
    const int s1 = 3, s2 = 4, n = 240;
    std::mt19937 random(7);
    std::normal_distribution<double> e(0.0, 0.5);
    std::vector<double> y;
    for (int t = 1; t <= n; ++t) {
        // r counts 1 to 12 and starts again, so the 240 rows hold 20 full rounds. Row 1 gets 20 +
        // 6 + 8 = 34, rows 2 to 4 get 26 and rows 5 to 12 get 20, apart from the noise.
        const int r = (t - 1) % (s1 * s2) + 1;
        const bool first = r <= s2, dayStart = t % s2 == 1;
        // The extra 8 needs both conditions at once. The first-level dummies cannot carry it by
        // adding up, so an interaction is called for.
        y.push_back(20 + (first ? 6.0 : 0.0) + (first && dayStart ? 8.0 : 0.0) + e(random));
    }
    table("__010105LOAD", 24, y, 0);
    const std::vector<GeneratedSeries> dummies = fixedEffectSeries(s1, s2, generatedRows());
    addGeneratedSeries(dummies, 2121);
    ASSERT_EQ(IRETC, RC_OK);
    // The dummies must already be in the table, because the interactions are built from the
    // first-level ones.
    restartOutputWithConstant();
    OPT.OPTINT(opt::ITERATIONS) = 20;
    const int old = 1;
    addInteractions(old, s1, s2, 0);
    ASSERT_EQ(IRETC, RC_OK);
    // Room for (150 - 1 - 3 - 2) / 3 - 1 = 46 first dummies: both with a t-value are taken.
    EXPECT_EQ(SER.NSERIE, 1 + (s1 - 1) + (s2 - 1) + (s1 - 1) * (s2 - 1) + 0);
    EXPECT_NE(seriesNamed(interactionName(1, 1, false)), 0);
    // The digit after N is 4 or 5 according to the last argument; two digits for the first
    // position and two for the second follow.
    EXPECT_EQ(interactionName(1, 3, false), "FIXED_EFF_N40103");
    EXPECT_EQ(interactionName(11, 2, true), "FIXED_EFF_N51102");
    const int k = seriesNamed("FIXED_EFF_N40101");
    ASSERT_NE(k, 0);
    // Within the first 24 rows the dummy is 1 at t = 1 and t = 13 and 0 elsewhere.
    for (int t = 1; t <= 24; ++t) EXPECT_EQ(value(t, k), (t - 1) % 12 + 1 <= 4 && t % 4 == 1 ? 1.0 : 0.0) << t;
    // The output has to remain the last series however many inputs are put in before it.
    EXPECT_EQ(SER.SERNAM(static_cast<std::size_t>(SER.NSERIE)).substr(0, 12), "__010105LOAD");
}

}  // namespace
}  // namespace tamberly::datatest

namespace tamberly::datatest {
namespace {

TEST_F(ModelStageTest, ShortSeasonalSeriesTakeTheSeasonalDummyForm) {
    struct Case {
        const char* what;
        int nper, nob;
        int usedum11, nofixed, inputs;
        bool chosen;
    };
    const Case cases[] = {
        {"quarterly", 4, 40, 0, 0, 0, true},
        {"weekly", 52, 60, 0, 0, 0, true},
        {"monthly with USEDUM11.ZMT", 12, 30, 1, 0, 0, true},
        {"monthly without it", 12, 30, 0, 0, 0, false},
        {"monthly, too long", 12, 60, 1, 0, 0, false},
        {"quarterly with NOFIXED.ZMT", 4, 40, 0, 1, 0, false},
        {"quarterly with an input", 4, 40, 0, 0, 1, false},
        {"7 quarters", 4, 7, 0, 0, 0, true},
        {"6 quarters stay automatic", 4, 6, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        objectives = {};
        // The file's presence is the evidence checked below, so one left from an earlier row would
        // spoil the rows that expect none.
        IRIDA("SPECIAL.MDL");
        table("SALES", c.nper, noisy(c.nob, 50, 15), c.nper, c.inputs);
        TRG.ITRIGGER(TRIG_USEDUM11) = c.usedum11;
        TRG.ITRIGGER(TRIG_NOFIXED) = c.nofixed;
        calendar_steps::seasonalModelChoice(args());
        EXPECT_EQ(OPT.MODBUILT, c.chosen ? 1 : 0);
        EXPECT_EQ(objectives[0], c.chosen ? 11 : 0);
        EXPECT_EQ(exists("SPECIAL.MDL"), c.chosen);
        if (c.chosen) {
            EXPECT_EQ(text::trimRight(lines("SPECIAL.MDL")[0]), "TSF");
        }
        // Short monthly data may have their model modified whatever the form.
        const bool shortMonthly = c.nper == 12 && c.nob >= 16 && c.nob <= 48;
        // 30 monthly observations lie within 16 to 48 and switch the slot on even when the form is
        // not chosen; 60 do not.
        EXPECT_EQ(slotOn(TRIG_ALLOWMOD), c.chosen || shortMonthly);
        EXPECT_EQ(slotOn(TRIG_STEPUPDE), c.chosen && c.nper != 12);
    }
}

}  // namespace
}  // namespace tamberly::datatest

namespace tamberly::datatest {
namespace {

// A model form the caller chose (objective not 0, ALLOWMOD.ZMT off) is fitted
// as it stands: NOMOD.ZMT and NODIF.ZMT go on, whatever the other two
// objective codes hold; automatic modelling leaves both off.
TEST_F(ModelStageTest, ChosenModelFormIsNotModified) {
    struct Case {
        const char* what;
        std::array<std::int16_t, 3> objectives;
        bool chosen;
    };
    const Case cases[] = {
        {"AR(1) with a constant chosen", {2, 0, 0}, true},
        {"the airline model chosen", {15, 0, 0}, true},
        {"automatic, a second objective code", {0, 2, 0}, false},
        {"automatic", {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        objectives = c.objectives;
        // Set directly and not derived from the objective codes, so a row can pair any codes with
        // either answer.
        ARG.modelFormChosen = c.chosen;
        table("SALES", 1, noisy(60, 50, 15), 1, 0);
        calendar_steps::seasonalModelChoice(args());
        EXPECT_EQ(slotOn(TRIG_NOMOD), c.chosen);
        EXPECT_EQ(slotOn(TRIG_NODIF), c.chosen);
    }
    // The last row already leaves false here; the line keeps that true if the rows are reordered,
    // since ARG outlives the test.
    ARG.modelFormChosen = false;
}

}  // namespace
}  // namespace tamberly::datatest
