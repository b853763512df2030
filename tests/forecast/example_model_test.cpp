// The model a whole run builds for the example (the monthly airline
// passengers, in logs: their spread grows with their level): stationary and
// invertible, with few interventions and a residual standard deviation of
// the size a seasonal ARIMA fit leaves: R's
//   sqrt(arima(log(AirPassengers), c(0,1,1), seasonal = c(0,1,1))$sigma2)
// gives 0.0367 (on their own scale, c(2,1,1) x c(0,1,0), 11.37). A run once ended with a seasonal AR factor of 1.0875 and
// twelve interventions. The model is fitted to all 144 months (the
// constancy test once cut the first 57 for a break it made up itself), on
// which the detection now keeps five.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"
#include "tools/engine_call.h"
#include "tools/problem_set_file.h"

namespace {

using namespace tamberly;

enum Verdict : int { GOOD = 0, UNREADABLE = 10, NOT_GREEN, EXPLOSIVE, TOO_MANY_INTERVENTIONS, NO_SD, SD_OFF };

// One factor of coefficients c (lags ignored) inside the unit circle: the
// classical conditions for one and two coefficients, the sum of magnitudes
// beyond.
bool insideUnitCircle(const double* c, int n) {
    if (n == 1) return std::fabs(c[0]) < 1.0;
    if (n == 2) return c[0] + c[1] < 1.0 && c[1] - c[0] < 1.0 && std::fabs(c[1]) < 1.0;
    double sum = 0;
    for (int k = 0; k < n; ++k) sum += std::fabs(c[k]);
    return sum < 1.0;
}

bool noiseModelInsideUnitCircle() {
    const auto o = static_cast<std::size_t>(SER.NSERIE);
    int pos = 1;
    for (int f = 1; f <= MODTAB.NFAC(1, o) + MODTAB.NFAC(2, o); ++f) {
        const int n = MODTAB.NCOF(static_cast<std::size_t>(f), o);
        double c[MAXCOEF] = {};
        for (int k = 0; k < n; ++k) c[k] = MODTAB.COEF(static_cast<std::size_t>(pos + k), o);
        if (!insideUnitCircle(c, n)) return false;
        pos += n;
    }
    return true;
}

// The final model's residual standard deviation, the last one the details report gives.
double reportedResidualSd() {
    std::ifstream in("DETAILS.HTM");
    double sd = NAN;
    for (std::string line; std::getline(in, line);) {
        const std::size_t at = line.find("Standard Deviation RMSE");
        if (at != std::string::npos) sd = std::stod(line.substr(line.find(')', at) + 1));
    }
    return sd;
}

TEST(ExampleModel, IsStationaryInvertibleWithFewInterventions) {
    vxtest::RunFolder folder;
    const int verdict = vxtest::inChild([] {
        const vxtools::ProblemSetFile file = vxtools::readProblemSetFile(VX_EXAMPLES "/AIRLINE.ASC");
        if (!file.refusal.empty()) return int{UNREADABLE};
        vxtools::EngineCall call(file.set, std::filesystem::current_path().string());
        if (call.run(&vxtest::engineEntry, 4) != RC_OK) return int{NOT_GREEN};
        if (!noiseModelInsideUnitCircle()) return int{EXPLOSIVE};
        if (SER.NSERIE - 1 > 5) return int{TOO_MANY_INTERVENTIONS};
        const double sd = reportedResidualSd();
        std::printf("interventions %d, residual sd %.4f\n", SER.NSERIE - 1, sd);
        if (!std::isfinite(sd)) return int{NO_SD};
        if (std::fabs(MODTAB.XLAM(static_cast<std::size_t>(SER.NSERIE))) > 1e-6) return int{SD_OFF};
        return sd > 0.02 && sd < 0.055 ? int{GOOD} : int{SD_OFF};
    });
    EXPECT_EQ(verdict, GOOD);
}

// The airline model (0,1,1)(0,1,1)12 as the user's starting model on the
// untransformed series, under the default rules. In levels the necessity
// test removes the seasonal moving average (t 0.48); the Box-Cox test then
// takes logarithms, where that factor carries the fit. The final log model
// has both moving averages again, near R's conditional-sum-of-squares fit
//   arima(log(AirPassengers), c(0,1,1), seasonal = c(0,1,1), method = "CSS")
// (tests/fixtures/estimation/airline-css-estimates.csv: ma1 -0.377, sma1
// -0.572; R writes 1 + theta B, the engine 1 - c B). The run keeps one
// pulse beside them, which moves the estimates a little.
TEST(ExampleModel, StartingAirlineModelInLevelsKeepsItsSeasonalMovingAverageInLogs) {
    vxtest::RunFolder folder;
    vxtest::writeFile("STARTMOD.123",
                      "AIRLINE               1949    1   12    1\n"
                      "     0\n"
                      "  0.1000D+01  0.0000D+00\n"
                      "     0     2     2     0\n"
                      "     1    12\n"
                      "     1     1\n"
                      "     1    12\n"
                      "  0.4000D+00  0.6000D+00\n");
    std::string rules = vxtest::readFile(vxtest::fixture("control/ENGINE.CND"));
    rules.erase(std::remove(rules.begin(), rules.end(), '\r'), rules.end());
    vxtest::writeFile("ENGINE.ZMT", rules);
    const int rc = vxtest::inChild([] {
        const vxtools::ProblemSetFile file = vxtools::readProblemSetFile(VX_EXAMPLES "/AIRLINE.ASC");
        if (!file.refusal.empty()) return int{UNREADABLE};
        vxtools::EngineCall call(file.set, std::filesystem::current_path().string());
        if (call.run(&vxtest::engineEntry, 4) != RC_OK) return int{NOT_GREEN};
        const auto o = static_cast<std::size_t>(SER.NSERIE);
        std::ofstream result("RESULT.TXT");
        result << MODTAB.XLAM(o) << ' ' << MODTAB.NFAC(1, o) << ' ' << MODTAB.NFAC(2, o);
        for (int k = 1; k <= MODTAB.NCOF(1, o) + MODTAB.NCOF(2, o) + MODTAB.NCOF(3, o); ++k)
            result << ' ' << MODTAB.LAGS(static_cast<std::size_t>(k), o) << ' '
                   << MODTAB.COEF(static_cast<std::size_t>(k), o);
        return int{GOOD};
    });
    ASSERT_EQ(rc, GOOD);
    const std::string model = vxtest::readFile("RESULT.TXT");
    std::cout << "[starting airline model] lambda, NFAC(1), NFAC(2), lag/coef: " << model << std::endl;
    std::istringstream in(model);
    double lambda = 1;
    int nar = -1, nma = -1, lag1 = 0, lag2 = 0;
    double c1 = 0, c2 = 0;
    in >> lambda >> nar >> nma >> lag1 >> c1 >> lag2 >> c2;
    EXPECT_NEAR(lambda, 0.0, 1e-6);
    EXPECT_EQ(nar, 0);
    ASSERT_EQ(nma, 2);
    EXPECT_EQ(lag1, 1);
    EXPECT_NEAR(c1, 0.377, 0.03);
    EXPECT_EQ(lag2, 12);
    EXPECT_NEAR(c2, 0.572, 0.05);
}

}  // namespace
