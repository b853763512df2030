// The tournament on the airline series, with and without a starting model:
// the run reaches the final stage and the final moving-average estimates
// are compared with R's conditional-sum-of-squares airline fit.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/control/entry.h"
#include "engine/control/options.h"
#include "engine/control/triggers.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/both1.h"
#include "engine/model/model_file.h"
#include "engine/model/nash.h"
#include "tests/support/run_folder.h"
#include "tools/engine_call.h"
#include "tools/problem_set.h"

using namespace tamberly;

namespace {

void engineEntry(int16_t mode, char* folder, int16_t* obj, int16_t* prop, char* names, int16_t* types, double* hist,
                 double* fut, double* ret, int16_t* counts, char* msg, char* text, double* fc, double* r14,
                 double* r15, double* r16, double* r17, double* stats, int16_t* status) {
    VELTRIX({mode, folder, obj, prop, names, types, hist, fut, ret, counts, msg, text, fc, r14, r15, r16, r17, stats,
             status});
}

std::vector<std::vector<std::string>> csv(const std::string& name) {
    std::ifstream in(vxtest::fixture(name));
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> row;
        std::stringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) row.push_back(cell);
        rows.push_back(row);
    }
    return rows;
}

// log(AirPassengers), monthly from 1949/1, 12 forecasts.
vxtools::ProblemSet airline() {
    vxtools::ProblemSet set;
    const auto rows = csv("estimation/airpassengers.csv");
    const std::int16_t props[8] = {1, 12, 1949, 1, static_cast<std::int16_t>(rows.size()), 0, 0, 12};
    std::copy(std::begin(props), std::end(props), set.dataProperties);
    set.names = {"AIRLINE"};
    set.types = {0};
    for (const auto& row : rows) set.historical.push_back(std::log(std::stod(row[1])));
    return set;
}

// The airline model (0,1,1)(0,1,1)12 without a constant, written by PUTMOD.
void writeAirlineModel() {
    SER.NSERIE = 1;
    SER.SERNAM(1) = std::string("AIRLINE") + std::string(15, ' ');
    MODTAB = ModelTable{};
    MODTAB.XLAM(1) = 1.0;
    MODTAB.NDIF(1) = 2;
    MODTAB.LDIF(1, 1) = 1;
    MODTAB.LDIF(2, 1) = 12;
    MODTAB.NFAC(2, 1) = 2;
    MODTAB.NCOF(1, 1) = 1;
    MODTAB.NCOF(2, 1) = 1;
    MODTAB.LAGS(1, 1) = 1;
    MODTAB.LAGS(2, 1) = 12;
    MODTAB.COEF(1, 1) = 0.3;
    MODTAB.COEF(2, 1) = 0.5;
    io::open(60, "STARTMOD.123");
    PUTMOD(60, SER.SERNAM(1), 1, 1);
    io::close(60);
}

// The data set of the problem set again: the airline series alone, no model.
void airlineData() {
    const vxtools::ProblemSet set = airline();
    SER.NSERIE = SER.NSERIN = 1;
    SER.NINP = 0;
    SER.NOB = static_cast<int>(set.historical.size());
    SER.ITYP(1) = 0;
    SER.SERNAM(1) = std::string("AIRLINE") + std::string(15, ' ');
    for (int t = 1; t <= SER.NOB; ++t) SER.ZRAW(t) = SER.XVAL(t, 1) = set.historical[static_cast<std::size_t>(t - 1)];
    MODTAB = ModelTable{};
    MODTAB.XLAM(1) = 1.0;
}

struct Outcome {
    int status = -1;
    std::string report;
};

// In a child: the entry prepares the run folder and the data set from the
// problem set; then BOTH1 runs again as the tournament (scratch-file mode,
// detection on) or as the plain path from STARTMOD.123. The child writes the
// status, the number of comparisons and the output's final model to RESULT.TXT.
Outcome runAirline(bool startingModel) {
    Outcome out;
    const int rc = vxtest::inChild([&] {
        vxtools::EngineCall call(airline(), std::filesystem::current_path().string());
        call.run(&engineEntry, 4);
        IRETC = 0;
        io::open(LU_RUNLOG, "RUNLOG.TXT");  // the entry closed the run log
        TRC.LUTRC = LU_RUNLOG;
        airlineData();  // the entry's own modelling may have added interventions
        if (startingModel) {
            writeAirlineModel();
            OPT.OPTINT(1) = 0;   // the engine does not identify: the starting model stands
            OPT.OPTINT(30) = 0;  // plain path
        } else {
            OPT.OPTINT(1) = 1;
            OPT.OPTINT(30) = 1;  // the tournament
            OPT.OPTINT(opt::SUFF_DETERMINISTIC) = 1;
        }
        OPT.OPTINT(opt::ESTIMATION) = 1;
        OPT.OPTINT(opt::CONSTANCY) = 0;  // the whole series: no trim at a break
        TRG.ITRIGGER(TRIG_NOPULSE) = 1;  // the model the checks left, without the final pulse test
        vxtest::writeFile("NOPULSE.ZMT", "");
        std::int16_t none[8] = {};
        int built = 0;
        BOTH1(none, none, none, built);
        std::ofstream result("RESULT.TXT");
        const auto y = static_cast<std::size_t>(SER.NSERIE);
        result << IRETC << ' ' << TRN.trials << ' ' << TRN.WINTRL << ' ' << MODTAB.NFAC(1, y) << ' '
               << MODTAB.NFAC(2, y) << ' ' << MODTAB.NDIF(y);
        for (int k = 1; k <= MODTAB.NCOF(1, y) + MODTAB.NCOF(2, y) + MODTAB.NCOF(3, y); ++k)
            result << ' ' << MODTAB.LAGS(static_cast<std::size_t>(k), y) << ' '
                   << MODTAB.COEF(static_cast<std::size_t>(k), y);
        result << '\n';
        std::ofstream("SERIES.TXT") << SER.NSERIE << '\n';
        return 0;
    });
    if (rc != 0) return out;
    std::ifstream in("RESULT.TXT");
    std::getline(in, out.report);
    std::istringstream(out.report) >> out.status;
    return out;
}

}  // namespace

// R: arima(log(AirPassengers), c(0,1,1), seasonal = c(0,1,1), method = "CSS");
// R writes the factors 1 + theta B, this engine 1 - c B, so c = -theta.
double rEstimate(const std::string& parameter) {
    for (const auto& row : csv("estimation/airline-css-estimates.csv"))
        if (row[0] == "\"" + parameter + "\"") return std::stod(row[1]);
    return 0;
}

// Lines of DETAILS.HTM that begin with the given text.
int reportLines(const std::string& start) {
    std::ifstream in("DETAILS.HTM");
    int n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind(start, 0) == 0) ++n;
    return n;
}

// The final stage ran on the real report: the final model's statistics
// block, its residual plot and residual autocorrelations are in DETAILS.HTM.
bool finalStageReached() {
    return reportLines("MODEL STATISTICS AND EQUATION FOR THE CURRENT EQUATION") >= 1 &&
           reportLines(" PLOT OF THE FINAL MODEL RESIDUALS") == 1 && std::filesystem::exists("RESIDACF.TXT");
}

// The final model file PASS2MOD.123, read back into a one-series table,
// as "NFAC(1) NFAC(2) NDIF lag coef ..." in the layout of RESULT.TXT.
std::string finalModelFile() {
    SER.NSERIE = 1;
    MODTAB = ModelTable{};
    io::open(61, "PASS2MOD.123");
    GETMOD(1, 61);
    io::close(61);
    std::ostringstream out;
    out << MODTAB.NFAC(1, 1) << ' ' << MODTAB.NFAC(2, 1) << ' ' << MODTAB.NDIF(1);
    for (int k = 1; k <= MODTAB.NCOF(1, 1) + MODTAB.NCOF(2, 1) + MODTAB.NCOF(3, 1); ++k)
        out << ' ' << MODTAB.LAGS(static_cast<std::size_t>(k), 1) << ' ' << MODTAB.COEF(static_cast<std::size_t>(k), 1);
    return out.str();
}

// "NFAC(1) NFAC(2) NDIF lag coef ..." into numbers.
std::vector<double> numbers(const std::string& text) {
    std::istringstream in(text);
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    return v;
}

// The model in RESULT.TXT (after status, comparisons and winner) equals the
// model that PASS2MOD.123 holds, to the four decimals of the file.
void expectFinalModelFile(const std::string& report, int skip) {
    std::vector<double> table = numbers(report);
    table.erase(table.begin(), table.begin() + skip);
    const std::vector<double> file = numbers(finalModelFile());
    ASSERT_EQ(file.size(), table.size()) << finalModelFile() << " / " << report;
    for (std::size_t k = 0; k < file.size(); ++k)
        EXPECT_NEAR(file[k], table[k], 1e-4 * std::max(1.0, std::fabs(table[k]))) << "item " << k;
}

// Without a starting model: five trials (one series, detection on), the
// winner is rebuilt by the final pass and reaches the final stage, which
// writes the statistics block, the residual checks and PASS2MOD.123. The
// model is the airline form: both differences, the moving average at lag 12
// near R's 0.57 and the one at lag 1 near R's 0.38 (identified as an
// autoregressive coefficient of -0.38, which the final model's lag-1 moving
// average replaces). No intervention is kept; the first strategy reaches it
// (it kept a drift the necessity test refused before, and lost to trial 3),
// and the comparison keeps it.
TEST(Tournament, AirlineSeriesWithoutAStartingModel) {
    vxtest::RunFolder folder;
    const Outcome out = runAirline(false);
    std::cout << "[airline, tournament] status, comparisons, winner, NFAC(1), NFAC(2), NDIF, lag/coef: "
              << out.report << std::endl;
    ASSERT_EQ(out.status, 0);
    std::istringstream in(out.report);
    int status = 0, comparisons = 0, winner = 0, nar = 0, nma = 0, ndif = 0, lag1 = 0, lag2 = 0;
    double c1 = 0, c2 = 0;
    in >> status >> comparisons >> winner >> nar >> nma >> ndif >> lag1 >> c1 >> lag2 >> c2;
    EXPECT_EQ(comparisons, 5);
    EXPECT_EQ(winner, 1);
    EXPECT_TRUE(finalStageReached());
    EXPECT_TRUE(std::filesystem::exists("VX50PRO.123"));
    EXPECT_EQ(nar, 0);
    EXPECT_EQ(nma, 2);
    EXPECT_EQ(ndif, 2);
    EXPECT_EQ(lag1, 12);
    EXPECT_NEAR(c1, -rEstimate("sma1"), 0.05);
    EXPECT_EQ(lag2, 1);
    EXPECT_NEAR(c2, -rEstimate("ma1"), 0.05);
    expectFinalModelFile(out.report, 3);
}

// From STARTMOD.123 (the airline model): the plain path estimates it, the
// final stage writes its reports and PASS2MOD.123, and the moving-average
// estimates are R's.
TEST(Tournament, AirlineSeriesFromTheStartingModel) {
    vxtest::RunFolder folder;
    const Outcome out = runAirline(true);
    std::cout << "[airline, STARTMOD.123] status, comparisons, winner, NFAC(1), NFAC(2), NDIF, lag/coef: "
              << out.report << std::endl;
    ASSERT_EQ(out.status, 0);
    EXPECT_TRUE(finalStageReached());
    std::istringstream in(out.report);
    int status = 0, comparisons = 0, nar = 0, nma = 0, ndif = 0, lag1 = 0, lag2 = 0;
    double c1 = 0, c2 = 0;
    in >> status >> comparisons >> nar >> nma >> ndif >> lag1 >> c1 >> lag2 >> c2;
    EXPECT_EQ(comparisons, 0);
    EXPECT_EQ(nma, 2);
    EXPECT_EQ(ndif, 2);
    EXPECT_EQ(lag1, 1);
    EXPECT_EQ(lag2, 12);
    EXPECT_NEAR(c1, -rEstimate("ma1"), 0.005);
    EXPECT_NEAR(c2, -rEstimate("sma1"), 0.005);
    expectFinalModelFile(out.report, 2);
}
