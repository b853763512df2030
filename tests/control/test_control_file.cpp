// The control file ENGINE.ZMT, the option defaults and the option slots.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/control/catalogue.h"
#include "engine/control/control_file.h"
#include "engine/control/run_seed.h"
#include "engine/core/text.h"
#include "engine/identify/distributions.h"
#include "tests/control/control_state.h"

using namespace tamberly;
using vxtest::dataSet;

namespace {

// What every option of the store holds, printable element by element.
std::vector<std::string> differences(const OptionStore& want, const OptionStore& got) {
    std::vector<std::string> out;
    auto real = [&](const std::string& name, double a, double b) {
        if (std::fabs(a - b) > 1e-7 * std::max(1.0, std::fabs(a))) {
            std::ostringstream s;
            s.precision(17);
            s << name << ": want " << a << " got " << b;
            out.push_back(s.str());
        }
    };
    auto integer = [&](const std::string& name, int a, int b) {
        if (a != b) out.push_back(name + ": want " + std::to_string(a) + " got " + std::to_string(b));
    };
    for (std::size_t k = 1; k <= 146; ++k) integer("OPTINT(" + std::to_string(k) + ")", want.OPTINT(k), got.OPTINT(k));
    for (std::size_t k = 1; k <= 42; ++k) real("OPTREAL(" + std::to_string(k) + ")", want.OPTREAL(k), got.OPTREAL(k));
    for (std::size_t k = 1; k <= 60; ++k) integer("IPRSW(" + std::to_string(k) + ")", want.IPRSW(k), got.IPRSW(k));
    integer("NGROUP", want.NGROUP, got.NGROUP);
    integer("STOREMF", want.STOREMF, got.STOREMF);
    real("CONFNEC", want.CONFNEC, got.CONFNEC);
    real("CONFSS", want.CONFSS, got.CONFSS);
    return out;
}

void writeLines(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    vxtest::writeFile(name, text);
}

// The value of a line replaced from column 52 on.
void setValue(std::vector<std::string>& lines, int line, const std::string& value) {
    std::string& l = lines[static_cast<std::size_t>(line - 1)];
    l = text::fixed(l, 51) + value;
}

class ControlFile : public vxtest::ControlState {
protected:
    // The defaults of the data set as the entry leaves them before a run:
    // necessity and forecasting on, 12 forecasts.
    void defaults() {
        GETCONM(1, 1);
        OPT.OPTINT(opt::NECESSITY) = 1;
        OPT.OPTINT(opt::FORECASTING) = 1;
        setForecastCount(12);
    }
    // The rules lines of those defaults.
    std::vector<std::string> rules() {
        defaults();
        return rulesLines();
    }
    void read(const std::vector<std::string>& lines) {
        writeLines("ENGINE.ZMT", lines);
        IRETC = 0;
        READZMT();
    }
};

}  // namespace

// ---- the layout -------------------------------------------------------

TEST_F(ControlFile, EveryKeywordFirstStandsInItsOwnLine) {
    const auto lines = rules();
    ASSERT_EQ(lines.size(), 45u);
    for (const ControlLine& line : controlLayout()) {
        EXPECT_LE(line.label.size(), 50u) << line.line;
        EXPECT_EQ(lines[static_cast<std::size_t>(line.line - 1)].substr(50, 1), "|") << line.line;
        if (line.keyword.empty()) continue;
        int first = 0;
        for (std::size_t k = 0; k < lines.size() && first == 0; ++k)
            if (lines[k].find(line.keyword) != std::string::npos) first = static_cast<int>(k) + 1;
        EXPECT_EQ(first, line.line) << line.keyword;
    }
}

TEST_F(ControlFile, EveryLineCodeHasItsCatalogueText) {
    for (const ControlLine& line : controlLayout()) {
        if (line.code == 0) continue;
        EXPECT_NE(returnCodeText(line.code).find("ENGINE.ZMT"), std::string::npos) << line.code;
    }
}

// ---- the shipped default rules read back to the defaults ---------------

struct DataCase {
    int nob, nper, nseries;
};
void PrintTo(const DataCase& c, std::ostream* os) { *os << c.nob << " x " << c.nper << ", " << c.nseries << " series"; }

class DefaultRules : public ControlFile, public ::testing::WithParamInterface<DataCase> {};

TEST_P(DefaultRules, RulesOfTheDefaultsReadBackToTheDefaults) {
    const DataCase c = GetParam();
    dataSet(c.nob, c.nper, c.nseries);
    const auto lines = rules();
    ASSERT_TRUE(writeRulesFile("ENGINE.CND"));
    EXPECT_EQ(vxtest::readLines(folder.file("ENGINE.CND")), lines);

    OptionStore want = OPT;
    const TriggerArea switches = TRG;
    read(vxtest::readLines(folder.file("ENGINE.CND")));
    ASSERT_EQ(IRETC, 0);
    // What the file itself derives: the trend group size and the normal
    // quantile of the forecast limits.
    want.OPTINT(opt::TREND_GROUP_MIN) = 3 * want.OPTINT(opt::GROUP_MIN);
    RMTVAL(0.975, want.OPTREAL(opt::CRIT_FORECAST));
    for (const auto& d : differences(want, OPT)) ADD_FAILURE() << d;
    for (std::size_t k = 1; k <= 150; ++k) EXPECT_EQ(TRG.ITRIGGER(k), switches.ITRIGGER(k)) << k;
    EXPECT_EQ(ENT.NF, 12);
}

INSTANTIATE_TEST_SUITE_P(DataSets, DefaultRules,
                         ::testing::Values(DataCase{20, 12, 1}, DataCase{120, 12, 1}, DataCase{60, 4, 3},
                                           DataCase{1000, 52, 2}),
                         [](const auto& info) {
                             const DataCase& c = info.param;
                             return "nob" + std::to_string(c.nob) + "_per" + std::to_string(c.nper) + "_series" +
                                    std::to_string(c.nseries);
                         });

// The installed ENGINE.CND is the rules writer's output for a monthly series
// of 120 observations (tests/fixtures/control/README.md).
TEST_F(ControlFile, ShippedDefaultRulesAreTheDefaults) {
    const auto shipped = vxtest::readLines(vxtest::fixture("control/ENGINE.CND"));
    EXPECT_EQ(shipped, rules());
    OptionStore want = OPT;
    read(shipped);
    ASSERT_EQ(IRETC, 0);
    want.OPTINT(opt::TREND_GROUP_MIN) = 3 * want.OPTINT(opt::GROUP_MIN);
    RMTVAL(0.975, want.OPTREAL(opt::CRIT_FORECAST));
    for (const auto& d : differences(want, OPT)) ADD_FAILURE() << d;
}

// ---- malformed lines ----------------------------------------------------

namespace {

// The context in which a value line is read: a starting model for lines
// 2-4, the one-series layout for line 6, several series for lines 8-10.
void contextFor(int line) {
    if (line >= 2 && line <= 4) vxtest::writeFile("STARTMOD.123", "MODEL\n");
    if (line >= 8 && line <= 10) vxtest::dataSet(120, 12, 3);
}

std::vector<int> valueLines() {
    std::vector<int> lines;
    for (const ControlLine& line : controlLayout())
        if (line.field != ControlField::None) lines.push_back(line.line);
    return lines;
}

}  // namespace

class MalformedLine : public ControlFile, public ::testing::WithParamInterface<int> {};

TEST_P(MalformedLine, LettersInTheValueGiveTheLinesCode) {
    const int bad = GetParam();
    contextFor(bad);
    auto lines = rules();
    setValue(lines, 16, "   7");
    setValue(lines, bad, "ABCD");
    OPT.OPTINT(opt::ITERATIONS) = 99;  // line 16: read only when before the bad line
    read(lines);
    EXPECT_EQ(IRETC, controlLayout()[static_cast<std::size_t>(bad - 1)].code);
    EXPECT_EQ(OPT.OPTINT(opt::ITERATIONS), bad > 16 ? 7 : 99);
    for (int unit = POOL_FIRST; unit <= POOL_LAST; ++unit) EXPECT_FALSE(io::isConnected(unit)) << unit;
}

TEST_P(MalformedLine, AMissingLineGivesTheLinesCode) {
    const int missing = GetParam();
    contextFor(missing);
    auto lines = rules();
    lines.resize(static_cast<std::size_t>(missing - 1));
    read(lines);
    EXPECT_EQ(IRETC, controlLayout()[static_cast<std::size_t>(missing - 1)].code);
}

INSTANTIATE_TEST_SUITE_P(ValueLines, MalformedLine, ::testing::ValuesIn(valueLines()),
                         [](const auto& info) { return "line" + std::to_string(info.param); });

TEST_F(ControlFile, AFileEndingOnASkippedLineFailsAtTheNextValue) {
    auto lines = rules();
    lines.resize(12);
    read(lines);
    EXPECT_EQ(IRETC, 2024);
    read({});
    EXPECT_EQ(IRETC, 2002);  // lines 1-5 are skipped, line 6 is the first value
}

TEST_F(ControlFile, NoPositiveGroupSizeWithTheInterventionSearchFails) {
    auto lines = rules();
    setValue(lines, 26, "   0");
    read(lines);
    EXPECT_EQ(IRETC, RC_GROUP_SIZE);
    EXPECT_EQ(OPT.OPTINT(opt::SUFF_DETERMINISTIC), 0);

    setValue(lines, 21, "   0");
    read(lines);
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(OPT.OPTINT(opt::STEPS), 0);
    EXPECT_EQ(TRG.ITRIGGER(TRIG_NOLEVEL), 1);
}

TEST_F(ControlFile, AForecastLevelBeyondAHundredPercentIsRefused) {
    auto lines = rules();
    setValue(lines, 41, " 150");
    read(lines);
    EXPECT_EQ(IRETC, 2061);
    setValue(lines, 41, "90.0");
    read(lines);
    EXPECT_EQ(IRETC, 0);
    EXPECT_NEAR(OPT.OPTREAL(opt::CRIT_FORECAST), 1.6449, 1e-4);
}

// ---- values and their repairs ----------------------------------------

struct ValueCase {
    int line;
    const char* value;
    double OptionStore::*real;
    int OptionStore::*integer;
    double expected;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << "line " << c.line << " \"" << c.value << "\""; }

class LineValue : public ControlFile, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(LineValue, ReadsAsTheRulesSay) {
    const ValueCase c = GetParam();
    auto lines = rules();
    setValue(lines, c.line, c.value);
    read(lines);
    ASSERT_EQ(IRETC, 0);
    if (c.real) {
        EXPECT_EQ(OPT.*c.real, c.expected);
    } else {
        EXPECT_EQ(OPT.*c.integer, static_cast<int>(c.expected));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Repairs, LineValue,
    ::testing::Values(ValueCase{20, "  40", &OptionStore::CONFSS, nullptr, 95.0},
                      ValueCase{20, "  60", &OptionStore::CONFSS, nullptr, 60.0},
                      ValueCase{20, " -60", &OptionStore::CONFSS, nullptr, -60.0},
                      ValueCase{20, "  50", &OptionStore::CONFSS, nullptr, 95.0},
                      ValueCase{12, "   0", nullptr, &OptionStore::NGROUP, 1},
                      ValueCase{12, "   3", nullptr, &OptionStore::NGROUP, 3},
                      ValueCase{18, "90.5", &OptionStore::CONFNEC, nullptr, 90.5},
                      ValueCase{37, "   1", nullptr, &OptionStore::STOREMF, 1}));

TEST_F(ControlFile, PercentagesBecomeFractionsOfSinglePrecision) {
    auto lines = rules();
    setValue(lines, 15, "  10");
    setValue(lines, 14, "00.1");
    read(lines);
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(OPT.OPTREAL(opt::PARAM_CHANGE), 10 * static_cast<double>(0.01f));
    EXPECT_NEAR(OPT.OPTREAL(opt::PARAM_CHANGE), 0.0999999977648258, 1e-16);
    EXPECT_EQ(OPT.OPTREAL(opt::SSQ_CHANGE), 0.1 * static_cast<double>(0.01f));
}

TEST_F(ControlFile, ConstancyLevelIsTheNearestInteger) {
    auto lines = rules();
    setValue(lines, 36, "97.5");
    read(lines);
    EXPECT_EQ(OPT.OPTINT(opt::CONSTANCY_LEVEL), 98);
}

TEST_F(ControlFile, NoEstimationSwitchesEveryTestOff) {
    auto lines = rules();
    setValue(lines, 11, "   0");
    read(lines);
    ASSERT_EQ(IRETC, 0);
    for (int word : {7, 9, 10, 12, 13, 14, 15, 17, 18, 140}) EXPECT_EQ(OPT.OPTINT(static_cast<std::size_t>(word)), 0) << word;
    for (int k : {43, 44, 57, 58}) EXPECT_EQ(OPT.IPRSW(static_cast<std::size_t>(k)), 0) << k;
}

TEST_F(ControlFile, NoOutliersSwitchesTheInterventionKindsOff) {
    auto lines = rules();
    setValue(lines, 23, "   1");
    read(lines);
    EXPECT_EQ(OPT.OPTINT(opt::LOCAL_TRENDS), 0);  // trends need two outliers
    EXPECT_EQ(TRG.ITRIGGER(TRIG_NOTREND), 1);
    setValue(lines, 23, "   0");
    read(lines);
    for (int word : {10, 12, 13, 14, 15}) EXPECT_EQ(OPT.OPTINT(static_cast<std::size_t>(word)), 0) << word;
}

TEST_F(ControlFile, TheForecastCountIsTheCallers) {
    auto lines = rules();
    setValue(lines, 40, " 999");
    read(lines);
    EXPECT_EQ(ENT.NF, 12);
    setValue(lines, 39, "   0");
    read(lines);
    EXPECT_EQ(ENT.NF, 0);
    EXPECT_EQ(OPT.OPTINT(opt::FORECAST_COUNT), 0);
}

// ---- conditional lines ------------------------------------------------

TEST_F(ControlFile, SimulationLinesNeedAStartingModel) {
    auto lines = rules();
    setValue(lines, 2, "ABCD");  // not read
    OPT.OPTINT(opt::SIMULATION) = 5;
    read(lines);
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(OPT.OPTINT(opt::SIMULATION), 5);
    EXPECT_EQ(OPT.OPTINT(opt::AUTOMATIC), 1);

    vxtest::writeFile("STARTMOD.123", "MODEL\n");
    setValue(lines, 2, "   1");
    setValue(lines, 3, " 2.5");
    setValue(lines, 4, "7733");
    read(lines);
    EXPECT_EQ(OPT.OPTINT(opt::SIMULATION), 1);
    EXPECT_EQ(OPT.OPTREAL(opt::NOISE_VARIANCE), 2.5);
    EXPECT_EQ(OPT.OPTREAL(opt::SEED), 7733.0);
    EXPECT_EQ(runSeedLine(), " RUN SEED:        7733 (THE RULES' SEED VALUE TO START)");
    EXPECT_EQ(OPT.OPTINT(opt::AUTOMATIC), 0);

    TRG.ITRIGGER(TRIG_ROLLING) = 1;
    read(lines);
    EXPECT_EQ(OPT.OPTINT(opt::SIMULATION), 0);
}

TEST_F(ControlFile, SeedZeroComesFromTheClockAlsoAfterMidnight) {
    vxtest::writeFile("STARTMOD.123", "MODEL\n");
    auto lines = rules();
    setValue(lines, 4, "   0");
    read(lines);
    EXPECT_EQ(OPT.OPTREAL(opt::SEED), 20.0 * 30 * 20 / 10);
    EXPECT_EQ(runSeedLine(), " RUN SEED:        1200 (FROM THE CLOCK: THE RULES' SEED VALUE TO START IS 0)");
    clock::setSource([] { return clock::LocalTime{2026, 3, 8, 0, 30, 20}; });
    read(lines);
    EXPECT_EQ(OPT.OPTREAL(opt::SEED), 20.0 * 30 * 20 / 24);
}

TEST_F(ControlFile, OneSeriesReadsLineSixAndNotEightToTen) {
    auto lines = rules();
    setValue(lines, 6, "   0");
    for (int l : {8, 9, 10}) setValue(lines, l, "ABCD");
    read(lines);
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(OPT.OPTINT(opt::INTERMITTENT), 0);
    EXPECT_EQ(OPT.OPTINT(opt::MAX_LEAD), 2);
    EXPECT_EQ(OPT.OPTINT(opt::TF_DIFFERENCING), 1);
}

TEST_F(ControlFile, SeveralSeriesReadEightToTenAndNotSix) {
    dataSet(120, 12, 3);
    auto lines = rules();
    setValue(lines, 6, "ABCD");
    setValue(lines, 8, "   5   9");
    setValue(lines, 9, "   0");
    setValue(lines, 10, "   1");
    read(lines);
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(OPT.OPTINT(opt::MAX_LEAD), 5);
    EXPECT_EQ(OPT.OPTINT(opt::TF_DIFFERENCING), 0);
    EXPECT_EQ(OPT.OPTINT(opt::CONSTRAIN_CAUSAL), 1);
    EXPECT_EQ(vxtest::readLines(folder.file("ALLIN.ZMT")), std::vector<std::string>{" 1"});
    EXPECT_EQ(TRG.ITRIGGER(TRIG_ALLIN), 1);
}

TEST_F(ControlFile, StartingModelCountsTheSeriesOfTheModel) {
    dataSet(120, 12, 3);
    auto lines = rules();
    setValue(lines, 6, "   0");
    setValue(lines, 8, "ABCD");
    // A model of one series: the one-series layout for a data set of three.
    vxtest::writeFile("STARTMOD.123", std::string(37, ' ') + "   1\n 0 AR\n");
    read(lines);
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(OPT.OPTINT(opt::INTERMITTENT), 0);
    // A "~" line makes it a model over the whole data set.
    vxtest::writeFile("STARTMOD.123", std::string(37, ' ') + "   1\n 0 AR\n ~X\n");
    read(lines);
    EXPECT_EQ(IRETC, 2015);
}

TEST_F(ControlFile, LambdaValuesComeFromLineThirtyOne) {
    auto lines = rules();
    setValue(lines, 30, "   3");
    setValue(lines, 31, " 1.00.50 0.0");
    read(lines);
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(OPT.OPTINT(opt::LAMBDA_COUNT), 3);
    EXPECT_EQ(OPT.OPTREAL(16), 1.0);
    EXPECT_EQ(OPT.OPTREAL(17), 0.5);
    EXPECT_EQ(OPT.OPTREAL(18), 0.0);
    // The mean of the output series (60.5) is above 10: the advice comes first.
    EXPECT_EQ(vxtest::readLines(folder.file("BOX-COX.TXT")),
              (std::vector<std::string>{" VELTRIX SUGGESTS CODING YOUR DATA. DUE TO POSSIBLE NUMERICAL ISSUES",
                                        " VELTRIX SUGGESTS A 0 TO 1 RANGE.", " 3", " 1.0", "0.50", " 0.0"}));
}

TEST_F(ControlFile, LambdaLineIsIgnoredWithoutACountOrVarianceTest) {
    auto lines = rules();
    setValue(lines, 30, "   0");
    setValue(lines, 31, " 0.5");
    OPT.OPTREAL(16) = 7.0;
    read(lines);
    EXPECT_EQ(OPT.OPTINT(opt::LAMBDA_COUNT), 0);
    EXPECT_EQ(OPT.OPTREAL(16), 1.0);

    setValue(lines, 30, "   2");
    setValue(lines, 31, " 0.5 0.0");
    setValue(lines, 32, "   0");
    read(lines);
    EXPECT_EQ(OPT.OPTINT(opt::LAMBDA_COUNT), 0);
    EXPECT_EQ(OPT.OPTREAL(16), 1.0);
}

TEST_F(ControlFile, LambdaCountIsBoundedByTheTenFieldsOfTheLine) {
    auto lines = rules();
    setValue(lines, 30, "9999");
    setValue(lines, 31, std::string(40, ' ').replace(0, 4, " 1.0"));
    read(lines);
    EXPECT_EQ(IRETC, 2051);  // nine of the ten fields hold no number
    setValue(lines, 31, " 1.0 0.9 0.8 0.7 0.6 0.5 0.4 0.3 0.2 0.1");
    read(lines);
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(OPT.OPTINT(opt::LAMBDA_COUNT), 10);
    EXPECT_EQ(OPT.OPTREAL(25), 0.1);
}

// ---- defaults ---------------------------------------------------------

TEST(OutlierRule, WorkedExamples) {
    const std::vector<std::pair<int, int>> cases{{20, 4},  {30, 3},   {40, 10},  {41, 8},    {70, 14},
                                                 {71, 6},  {200, 17}, {301, 22}, {1000, 90}, {5000, 100}};
    for (auto [n, k] : cases) EXPECT_EQ(maxOutliers(n, 0, 12), k) << n;
    EXPECT_EQ(maxOutliers(40, 0, 7), 8);      // daily data: a fifth, not a quarter
    EXPECT_EQ(maxOutliers(1000, 90, 12), 10);   // the series slots left beside 90 inputs
    EXPECT_EQ(maxOutliers(1000, 120, 12), -20); // passed on as it is
}

TEST_F(ControlFile, DefaultsFollowTheDataSet) {
    dataSet(100, 12, 1);
    GETCONM(1, 1);
    EXPECT_EQ(OPT.OPTINT(opt::GROUP_MIN), 20);
    EXPECT_EQ(OPT.OPTINT(opt::TREND_GROUP_MIN), 20);
    EXPECT_EQ(OPT.OPTREAL(opt::LEVEL_DETERMINISTIC), 94.0);
    EXPECT_EQ(OPT.OPTINT(opt::FIXUP), 1);
    dataSet(101, 12, 1);
    GETCONM(1, 1);
    EXPECT_EQ(OPT.OPTINT(opt::GROUP_MIN), 15);
    dataSet(30, 12, 1);
    OPT.OPTINT(opt::FIXUP) = 0;
    GETCONM(1, 1);
    EXPECT_EQ(OPT.OPTREAL(opt::LEVEL_DETERMINISTIC), 88.0);
    EXPECT_EQ(OPT.OPTINT(opt::FIXUP), 0);  // fewer than three years
    EXPECT_EQ(OPT.PWNAME(1), "PW001.123   ");
    EXPECT_EQ(OPT.PWNAME(150), "PW150.123   ");
    EXPECT_EQ(OPT.SCRNAM(SCR_SIMULATION), "VX50SIM.123 ");
    EXPECT_EQ(TRG.ITRIGGER(TRIG_ALLOWMOD), 1);
}

// The two-sided 5% point of t with NOB degrees of freedom, up to the next
// 0.01 (R: qt(0.975, c(20, 120, 1000)) = 2.085963, 1.979930, 1.962339).
TEST_F(ControlFile, CriticalValueOfTheForecastLimits) {
    for (auto [nob, t] : std::vector<std::pair<int, double>>{{20, 2.09}, {120, 1.98}, {1000, 1.97}}) {
        dataSet(nob, 12, 1);
        GETCONM(1, 1);
        EXPECT_NEAR(OPT.OPTREAL(opt::CRIT_FORECAST), t, 1e-6) << nob;
    }
    dataSet(0, 12, 1);
    OPT.OPTREAL(opt::CRIT_FORECAST) = 0.0;
    GETCONM(1, 1);
    EXPECT_EQ(OPT.OPTREAL(opt::CRIT_FORECAST), static_cast<double>(1.96f));
}

TEST_F(ControlFile, TriggerSwitchesChangeTheDefaults) {
    for (int slot : {TRIG_NOARIMA, TRIG_NOPARCON, TRIG_NOVARCON, TRIG_NODIF, TRIG_SETLEVEL})
        TRG.ITRIGGER(static_cast<std::size_t>(slot)) = 1;
    OPT.OPTINT(opt::GROUP_MIN) = 33;
    GETCONM(1, 1);
    EXPECT_EQ(OPT.OPTINT(opt::SUFF_STOCHASTIC), 0);
    EXPECT_EQ(OPT.OPTINT(opt::IDENTIFICATION), 0);
    EXPECT_EQ(OPT.OPTINT(opt::CONSTANCY), 0);
    EXPECT_EQ(OPT.IPRSW(opt::REPORT_CONSTANCY), 0);
    EXPECT_EQ(OPT.OPTINT(opt::VARIANCE_TEST), 0);
    EXPECT_EQ(OPT.IPRSW(44), 0);
    EXPECT_EQ(OPT.OPTINT(opt::TF_DIFFERENCING), 0);
    EXPECT_EQ(OPT.OPTINT(opt::GROUP_MIN), 33);
}

// ---- GETCONF -----------------------------------------------------------

TEST_F(ControlFile, WithoutAControlFileTheDefaultsApply) {
    OPT.OPTINT(opt::ITERATIONS) = 77;
    GETCONF(1, 2);
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(OPT.OPTINT(opt::ITERATIONS), 4);
}

TEST_F(ControlFile, AControlFileThatAppearedAfterTheScanIsNotRead) {
    auto lines = rules();
    setValue(lines, 16, "  33");
    writeLines("ENGINE.ZMT", lines);
    TRG.ICTLFL = 0;
    GETCONF(1, 2);
    EXPECT_EQ(OPT.OPTINT(opt::ITERATIONS), 4);
    EXPECT_EQ(OPT.OPTINT(opt::IDENTIFICATION), 1);

    TRG.ICTLFL = 1;
    GETCONF(1, 2);
    EXPECT_EQ(OPT.OPTINT(opt::ITERATIONS), 33);
}

TEST_F(ControlFile, PooledGroupsSwitchTheConstancyTestOff) {
    auto lines = rules();
    setValue(lines, 12, "   3");
    writeLines("ENGINE.ZMT", lines);
    TRG.ICTLFL = 1;
    GETCONF(1, 2);
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(OPT.OPTINT(opt::CONSTANCY), 0);
    EXPECT_EQ(OPT.IPRSW(opt::REPORT_CONSTANCY), 0);
}

TEST_F(ControlFile, CallSiteTagsStandInTheTrace) {
    ASSERT_TRUE(io::open(LU_RUNLOG, "VELTRIX.TXT"));
    TRC.LUTRC = LU_RUNLOG;
    GETCONF(3, 7);
    io::close(LU_RUNLOG);
    const auto lines = vxtest::readLines(folder.file("VELTRIX.TXT"));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 12), "   2GCONF307");
    EXPECT_EQ(lines[1].substr(0, 20), "   3        GCONM314");
}

// ---- second slots -------------------------------------------------------

TEST_F(ControlFile, OptionSlotKeepsItsPartsOfTheStore) {
    GETCONM(1, 1);
    const OptionStore saved = OPT;
    STOCON(1, 84);
    for (std::size_t k = 1; k <= 146; ++k) OPT.OPTINT(k) = -1;
    OPT.OPTREAL.fill(-1);
    OPT.IPRSW.fill(-1);
    OPT.CONFNEC = OPT.CONFSS = -1;
    OPT.NGROUP = OPT.STOREMF = -1;
    STOCON(2, 85);
    for (int k : {1, 30, 132, 138, 140, 143}) EXPECT_EQ(OPT.OPTINT(static_cast<std::size_t>(k)), saved.OPTINT(static_cast<std::size_t>(k))) << k;
    for (int k : {31, 139, 144, 145, 146}) EXPECT_EQ(OPT.OPTINT(static_cast<std::size_t>(k)), -1) << k;
    EXPECT_EQ(OPT.OPTREAL(42), saved.OPTREAL(42));
    EXPECT_EQ(OPT.CONFSS, saved.CONFSS);
    for (int k : {17, 33, 35, 57}) EXPECT_EQ(OPT.IPRSW(static_cast<std::size_t>(k)), saved.IPRSW(static_cast<std::size_t>(k))) << k;
    for (int k : {16, 34, 58}) EXPECT_EQ(OPT.IPRSW(static_cast<std::size_t>(k)), -1) << k;
    EXPECT_EQ(OPT.NGROUP, -1);
    EXPECT_EQ(OPT.STOREMF, -1);
}

TEST_F(ControlFile, DataSlotRestoresTheWorkingDataSet) {
    dataSet(10, 4, 2);
    SER.IYEAR0 = 2001;
    SER.IPER0 = 3;
    SER.ITYP(1) = 2;
    SER.ISERNO(1) = 1;
    copyValuesToRaw();
    SER.XVAL(11, 1) = 42.0;    // first future value of series 1
    SER.XVAL(610, 2) = 43.0;   // last future value of series 2
    STORDAT2(1, 84);
    dataSet(50, 12, 3);
    SER.ITYP(1) = 0;
    SER.ZRAW(1) = -5;
    SER.XVAL(11, 1) = 0;
    SER.SERNAM(2) = "OTHER";
    STORDAT2(2, 85);
    EXPECT_EQ(SER.NOB, 10);
    EXPECT_EQ(SER.NSERIE, 2);
    EXPECT_EQ(SER.NINP, 1);
    EXPECT_EQ(SER.IYEAR0, 2001);
    EXPECT_EQ(SER.IPER0, 3);
    EXPECT_EQ(SER.ITYP(1), 2);
    EXPECT_EQ(SER.SERNAM(2).substr(0, 7), "SERIES2");
    EXPECT_EQ(SER.ZRAW(1), 1.0);
    EXPECT_EQ(SER.ZRAW(20), 10.0);
    EXPECT_EQ(SER.XVAL(11, 1), 42.0);
    EXPECT_EQ(SER.XVAL(610, 2), 43.0);
}
