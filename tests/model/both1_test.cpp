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
    MODTAB.POWER(1) = 1.0;
    MODTAB.NDIF(1) = 2;
    MODTAB.LDIF(1, 1) = 1;
    MODTAB.LDIF(2, 1) = 12;
    MODTAB.NFAC(2, 1) = 2;
    MODTAB.NCOEF(1, 1) = 1;
    MODTAB.NCOEF(2, 1) = 1;
    MODTAB.LAGS(1, 1) = 1;
    MODTAB.LAGS(2, 1) = 12;
    MODTAB.COEF(1, 1) = 0.3;
    MODTAB.COEF(2, 1) = 0.5;
    io::open(60, "STARTMOD.123");
    PUTMOD(60, SER.SERNAM(1), 1, 1);
    io::close(60);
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
        const auto nob = SER.NOB;
        if (startingModel) {
            writeAirlineModel();
            SER.NOB = nob;
            OPT.OPTINT(1) = 0;   // the engine does not identify: the starting model stands
            OPT.OPTINT(30) = 0;  // plain path
        } else {
            OPT.OPTINT(1) = 1;
            OPT.OPTINT(30) = 1;  // the tournament
            OPT.OPTINT(opt::SUFF_DETERMINISTIC) = 1;
        }
        OPT.OPTINT(opt::ESTIMATION) = 1;
        std::int16_t none[8] = {};
        int built = 0;
        BOTH1(none, none, none, built);
        std::ofstream result("RESULT.TXT");
        result << IRETC << ' ' << TRN.trials << ' ' << TRN.WINTRL << ' ' << MODTAB.NFAC(1, 1) << ' '
               << MODTAB.NFAC(2, 1) << ' ' << MODTAB.NDIF(1);
        for (int k = 1; k <= MODTAB.NCOEF(1, 1) + MODTAB.NCOEF(2, 1) + MODTAB.NCOEF(3, 1); ++k)
            result << ' ' << MODTAB.LAGS(static_cast<std::size_t>(k), 1) << ' '
                   << MODTAB.COEF(static_cast<std::size_t>(k), 1);
        result << '\n';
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

bool finalStageReached() {
    std::ifstream in("RUNLOG.TXT");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(" FINAL STAGE:", 0) == 0) return true;
    return false;
}

TEST(Tournament, AirlineSeriesWithoutAStartingModel) {
    vxtest::RunFolder folder;
    const Outcome out = runAirline(false);
    std::cout << "[airline, tournament] status, comparisons, winner, NFAC(1), NFAC(2), NDIF, lag/coef: "
              << out.report << std::endl;
    EXPECT_EQ(out.status, 0);
    std::istringstream in(out.report);
    int status = 0, comparisons = 0;
    in >> status >> comparisons;
    EXPECT_EQ(comparisons, 5);  // one series with detection on: five trials
    EXPECT_TRUE(finalStageReached());
    EXPECT_TRUE(std::filesystem::exists("DETAILS.HTM"));
    EXPECT_TRUE(std::filesystem::exists("VX50PRO.123"));
}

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
}
