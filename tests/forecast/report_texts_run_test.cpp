// Whole runs of R's series whose reports said what the model did not:
// headings of the forecast table that named other limits than the table
// held, an equation that lost the output's name, a constant shown in one
// form with the T of another, a forecast standard deviation taken from
// rounded limits, and a seed the report did not explain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/core/text.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"
#include "tools/problem_set_file.h"

namespace {

using Lines = std::vector<std::string>;

bool holds(const Lines& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// Runs the problem set of tests/fixtures/runs/`file` with `leads` forecasts
// in the current folder; false when it does not end clean.
bool runFixture(const std::string& file, int leads) {
    vxtools::ProblemSet set;
    std::string error;
    if (!vxtools::readProblemSet(vxtest::fixture("runs/" + file), set, error)) return false;
    return vxtest::runForecasts(set, leads).status == tamberly::RC_OK;
}

// Columns 10-34, 35-59, 60-84 and 93-117 of a line of VX50PRO.123: the
// forecast, its limits and its standard deviation.
double field(const std::string& line, std::size_t from) { return std::stod(line.substr(from - 1, 25)); }

struct Heading {
    const char* file;
    int leads;
    std::vector<std::string> present, absent;
};

void PrintTo(const Heading& h, std::ostream* os) { *os << h.file; }

const std::string kSimcast = " SIMCAST LIMITS ARE PERCENTILES OF SIMULATED FUTURE PATHS OF THE MODEL SHOCKS";
const std::string kSymmetric = " SYMMETRIC NOSIM LIMITS ARE BASED ON MODEL PSI WGTS & ERROR VARIANCE ";

// NOTTEM's residuals pass as normal and no future event is drawn: its
// simulated limits are its psi weights' to seven digits. JJ is modelled
// in logs, its limits transformed back lie unevenly about the forecast
// (9.56 - 15.28 about 12.09 at lead 1). WINEIND's shocks spread as the level's
// square root.
const Heading kHeadings[] = {
    {"RNOTTEM.ASC", 18, {kSymmetric, " THE SIMULATED FUTURE PATHS GIVE THE SAME LIMITS"}, {kSimcast}},
    {"RJJ.ASC",
     8,
     {" NOSIM LIMITS ARE BASED ON MODEL PSI WGTS & ERROR VARIANCE IN LOGS",
      " THEY ARE TRANSFORMED BACK WITH THE FORECAST, SO THEY ARE NOT SYMMETRIC ABOUT IT"},
     {kSymmetric, kSimcast}},
    {"RWINEIND.ASC", 18, {" THE SHOCKS' STAND DEV GROWS AS THE SQUARE ROOT OF THE FORECAST LEVEL"}, {}},
};

}  // namespace

class LimitsHeadings : public ::testing::TestWithParam<Heading> {};

TEST_P(LimitsHeadings, SayWhatTheLimitsAre) {
    const Heading c = GetParam();
    vxtest::RunFolder folder;
    ASSERT_TRUE(runFixture(c.file, c.leads));
    const Lines details = vxtest::readLines("DETAILS.HTM");
    for (const std::string& line : c.present) EXPECT_TRUE(holds(details, line)) << "[" << line << "]";
    for (const std::string& line : c.absent) EXPECT_FALSE(holds(details, line)) << "[" << line << "]";
}

INSTANTIATE_TEST_SUITE_P(Runs, LimitsHeadings, ::testing::ValuesIn(kHeadings), [](const auto& info) {
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
});

// The heading that says the simulated limits are the psi weights' is true:
// SIPLIM.TXT's limits (six records a lead) against REGLIM.TXT's.
TEST(LimitsHeadings, TheSameLimitsAreTheSame) {
    vxtest::RunFolder folder;
    ASSERT_TRUE(runFixture("RNOTTEM.ASC", 18));
    const Lines sim = vxtest::readLines("SIPLIM.TXT"), psi = vxtest::readLines("REGLIM.TXT");
    ASSERT_GE(sim.size(), 18u * 6u);
    ASSERT_EQ(psi.size(), 18u);
    for (std::size_t h = 0; h < 18; ++h) {
        const double low = std::stod(psi[h].substr(4, 25)), upp = std::stod(psi[h].substr(29, 25));
        EXPECT_NEAR(std::stod(sim[6 * h]), low, 1e-4 * (upp - low)) << "lead " << h + 1;
        EXPECT_NEAR(std::stod(sim[6 * h + 1]), upp, 1e-4 * (upp - low)) << "lead " << h + 1;
    }
    // The run's seed and why it is that one: the rules' seed of 0 is read
    // only with a starting model.
    EXPECT_TRUE(holds(vxtest::readLines("DETAILS.HTM"),
                      " RUN SEED:        7653 (THE DEFAULT: NO SEED.ZMT, AND THE RULES' SEED IS READ FOR A "
                      "STARTING MODEL ONLY)"));
}

// The equation of a univariate model names its output: NOTTEM's read
// "[(1-B**12)]Y(T) =+ + [(1+ 0.208B** 1)(1- 0.813B** 12)] [A(T)]".
TEST(EquationText, AUnivariateModelNamesItsOutput) {
    vxtest::RunFolder folder;
    ASSERT_TRUE(runFixture("RNOTTEM.ASC", 18));
    const Lines equation = vxtest::readLines("EQUATION.TXT");
    ASSERT_FALSE(equation.empty());
    const std::string last = tamberly::text::trimRight(equation.back());
    EXPECT_EQ(last.rfind("[(1-B**12)]Y(T) =+", 0), 0u) << last;
    EXPECT_EQ(last.substr(last.size() - 15), "[A(T)]   NOTTEM") << last;
}

// AUSTRES in logs, differenced, with two autoregressive factors: its
// equation's constant is the drift K = K2 / ((1 - 0.548)(1 - 0.477)), and
// EQUATION.CSV showed K2 = 0.813E-03 under the same name with K2's T of
// 3.58. It now shows K with K's T; R's arima on the same model (the lines
// in tests/fixtures/runs/README.md) gives the drift 0.0036 with T 13.65.
TEST(EquationTable, TheConstantIsTheEquationsWithItsOwnT) {
    vxtest::RunFolder folder;
    ASSERT_TRUE(runFixture("RAUSTRES.ASC", 8));
    const Lines csv = vxtest::readLines("EQUATION.CSV");
    const auto row = std::find_if(csv.begin(), csv.end(), [](const std::string& l) { return l.find("CONSTANT") != std::string::npos; });
    ASSERT_NE(row, csv.end());
    const double k = std::stod(row->substr(37, 10)), t = std::stod(row->substr(66, 9));
    std::string shown;
    for (const std::string& l : vxtest::readLines("EQUATION.TXT"))
        if (l.find("Y(T)") != std::string::npos) shown = l.substr(l.find(" = ") + 3, 11);
    ASSERT_FALSE(shown.empty());
    EXPECT_NEAR(k, std::stod(shown), 0.0005 * std::fabs(k) + 1e-6) << *row;
    EXPECT_NEAR(t, 13.65, 0.15 * 13.65) << *row;
}

// The example is in logs and in whole numbers: its limits are rounded, and
// the standard deviation was their half-width over the t point (17.1717 =
// 34 / 1.98 at lead 1). It is now the model's, the log scale's times the
// forecast: over the forecast times REGLIM.TXT's half-width on the log
// scale it is one over the t point at every lead.
TEST(ForecastStandardDeviation, IsTheModelsNotTheRoundedLimits) {
    vxtest::RunFolder folder;
    vxtools::ProblemSet set;
    std::string error;
    ASSERT_TRUE(vxtools::readProblemSet(VX_EXAMPLES "/AIRLINE.ASC", set, error)) << error;
    ASSERT_EQ(vxtest::runForecasts(set, 12).status, tamberly::RC_OK);
    const Lines table = vxtest::readLines("VX50PRO.123"), psi = vxtest::readLines("REGLIM.TXT");
    ASSERT_GE(table.size(), 13u);
    ASSERT_GE(psi.size(), 12u);
    std::vector<double> ratio;
    for (std::size_t h = 1; h <= 12; ++h) {
        const double fc = field(table[h], 10), sd = field(table[h], 93);
        const double half = 0.5 * (std::stod(psi[h - 1].substr(29, 25)) - std::stod(psi[h - 1].substr(4, 25)));
        ratio.push_back(sd / (fc * half));
    }
    for (double r : ratio) {
        EXPECT_NEAR(r, ratio[0], 1e-6 * ratio[0]);
        EXPECT_GT(r, 1 / 2.1);
        EXPECT_LT(r, 1 / 1.9);
    }
}
