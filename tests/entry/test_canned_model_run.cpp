// A canned model in a whole run: objective 15 on the airline passengers
// series. With the rules of the run switching every test and search off the
// engine estimates the canned model as it stands, (0,1,1)(0,1,1)12 on the
// untransformed series, and its estimates and forecasts are those of R:
//
//   f <- arima(AirPassengers, c(0,1,1), seasonal = c(0,1,1), method = "CSS")
//   coef(f)               # ma1 -0.30934919  sma1 -0.11282152
//   predict(f, 12)$pred   # 447.0757708 421.9400039 453.7602860 489.8520070
//                         # 502.1922524 564.1965918 649.6818201 636.7471902
//                         # 538.9661428 491.0750468 422.9686635 464.8842958
//
// (the engine writes the moving-average factors as (1 - theta B), so its
// coefficients are R's with the sign turned). With the default rules the
// canned model is only the starting model: the tests may still change it.
// Other codes under the same rules, against R on the same series:
//
//   mean(AirPassengers)          # 280.2986  code 1, the constant alone
//   mean(diff(AirPassengers))    # 2.237762  code 7, a difference and its constant
//   arima(AirPassengers, c(0,1,1), method = "CSS")$coef   # ma1 0.40660185, code 4
//   tapply(AirPassengers, cycle(AirPassengers), mean)     # code 11's forecasts:
//     241.75 235.00 270.1666667 267.0833333 271.8333333 311.6666667
//     351.3333333 351.0833333 302.4166667 266.5833333 232.8333333 261.8333333
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"
#include "tools/problem_set_file.h"

using namespace tamberly;

namespace {

constexpr int kAirline = 15;

// The default rules of the run with every test and search off and a tight
// convergence, so that the estimate is the least-squares one.
std::string rulesWithoutTests() {
    const std::vector<std::pair<std::string, std::string>> changes = {
        {"EVALUATE AN INTERMITTENT DEMAND MODEL", "0"},
        {"% CHANGE IN THE PARAMETER VALUES", "0.00"},
        {"MAXIMUM # OF ITERATIONS", "100"},
        {"NECESSITY TEST:", "0"},
        {"SUFFICIENCY (STOCHASTIC STRUCTURE ) :", "0"},
        {"SUFFICIENCY (DETERMINISTIC STRUCTURE ) :", "0"},
        {"MAXIMUM NUM OF OUTLIERS TO BE IDENTIFIED", "0"},
        {"INCLUDE PULSE VARIABLES", "0"},
        {"INCLUDE STEP VARIABLES", "0"},
        {"INCLUDE SEASONAL PULSE VARIABLES", "0"},
        {"INCLUDE LOCAL TRENDS", "0"},
        {"ENABLE AUTO FIXUP FOR FIXED EFFECTS", "0"},
        {"DISCRETE CHANGE TEST FOR VARIANCE", "0"},
        {"CONSTANCY OF PARAMETERS:", "0"},
    };
    std::string rules;
    for (std::string line : vxtest::readLines(vxtest::fixture("control/ENGINE.CND"))) {
        for (const auto& [label, value] : changes)
            if (line.rfind(label, 0) == 0 && line.substr(label.size(), 50 - label.size()).find_first_not_of(' ') == std::string::npos) {
                std::string field(4, ' ');
                field.replace(4 - value.size(), value.size(), value);
                line = line.substr(0, 51) + field;
            }
        rules += line + "\n";
    }
    return rules;
}

vxtools::ProblemSet airline(int code = kAirline) {
    vxtools::ProblemSet set;
    std::string error;
    EXPECT_TRUE(vxtools::readProblemSet(vxtest::fixture("../../examples/AIRLINE.ASC"), set, error)) << error;
    set.objectives[0] = static_cast<std::int16_t>(code);
    return set;
}

// The value after a component's label in the final model's table, 0 when missing.
double coefficient(const std::string& table, const std::string& component) {
    const auto at = table.find(component);
    return at == std::string::npos ? 0.0 : std::stod(table.substr(at + component.size()));
}

struct Result {
    int status = -1;
    std::vector<std::string> model;  // the final model's lines, from the header on
    std::vector<double> forecasts;
};

Result run(const vxtools::ProblemSet& set) {
    const auto entry = vxtest::runForecasts(set, 12, [] { return vxtest::readFile("IMPLICIT.MOD"); });
    Result r;
    r.status = entry.status;
    r.forecasts = entry.forecasts;
    std::istringstream lines(entry.after);
    for (std::string line; std::getline(lines, line);) r.model.push_back(line);
    return r;
}

}  // namespace

TEST(CannedModelRun, AirlineCodeEstimatesTheAirlineModelAsR) {
    vxtest::RunFolder folder;
    vxtest::writeFile("ENGINE.ZMT", rulesWithoutTests());
    const Result r = run(airline());
    ASSERT_EQ(r.status, RC_OK);
    // The canned model became the pass's starting model.
    ASSERT_GE(r.model.size(), 8u);
    EXPECT_EQ(r.model[0].substr(0, 7), "AIRLINE");
    EXPECT_EQ(r.model[4].substr(0, 12), "     1    12");  // differencing at lags 1 and 12
    EXPECT_EQ(r.model[6].substr(0, 12), "     1    12");  // moving-average lags 1 and 12

    const std::string table = vxtest::readFile("EQUATION.CSV");
    EXPECT_NE(table.find("Differencing                 12"), std::string::npos);
    EXPECT_NEAR(coefficient(table, "Moving Average-Factor #  1    1"), 0.30935, 0.002);
    EXPECT_NEAR(coefficient(table, "Moving Average-Factor #  2   12"), 0.11282, 0.002);

    const double r12[12] = {447.0757708, 421.9400039, 453.7602860, 489.8520070, 502.1922524, 564.1965918,
                            649.6818201, 636.7471902, 538.9661428, 491.0750468, 422.9686635, 464.8842958};
    ASSERT_EQ(r.forecasts.size(), 12u);
    // The passengers are whole numbers, and so are the forecasts: R's, rounded.
    for (int h = 0; h < 12; ++h) EXPECT_EQ(r.forecasts[static_cast<std::size_t>(h)], std::round(r12[h])) << "lead " << h + 1;
}

TEST(CannedModelRun, DefaultRulesStartFromTheAirlineModel) {
    vxtest::RunFolder folder;
    const Result r = run(airline());
    ASSERT_EQ(r.status, RC_OK);
    ASSERT_GE(r.model.size(), 8u);
    EXPECT_EQ(r.model[3].substr(0, 18), "     0     2     2");  // no AR, two differences, two MA factors
    // The tests were free to change it: the differences stay.
    EXPECT_NE(vxtest::readFile("EQUATION.TXT").find("[(1-B**1)][(1-B**12)]Y(T)"), std::string::npos);
}

// Each code's form, estimated as it stands: its components, and its
// estimate against R's where the table shows one.
TEST(CannedModelRun, EachCodeGivesItsForm) {
    struct Case {
        int code;
        std::vector<std::string> components;  // lines of the final model's table, in order
        std::string estimated;                // the component whose estimate is checked
        double value, tolerance;
    };
    const Case cases[] = {
        {1, {"CONSTANT"}, "1CONSTANT", 280.2986, 0.5},
        {7, {"Differencing                  1", "CONSTANT"}, "1CONSTANT", 2.237762, 0.005},
        {4, {"Differencing                  1", "Moving Average-Factor #  1    1"}, "Moving Average-Factor #  1    1",
         -0.4066, 0.002},
        {13, {"Differencing                  1", "Differencing                 12", "Moving Average-Factor #  1    1",
              "                             12", "                             13"}, "", 0, 0},
        {11, {"FIXED_EFF_N10112", "FIXED_EFF_N11112"}, "", 0, 0},  // the trend goes with local trends off
    };
    for (const Case& c : cases) {
        vxtest::RunFolder folder;
        vxtest::writeFile("ENGINE.ZMT", rulesWithoutTests());
        ASSERT_EQ(run(airline(c.code)).status, RC_OK) << "code " << c.code;
        const std::string table = vxtest::readFile("EQUATION.CSV");
        std::size_t from = 0;
        for (const std::string& component : c.components) {
            from = table.find(component, from);
            ASSERT_NE(from, std::string::npos) << "code " << c.code << ": " << component << "\n" << table;
        }
        if (!c.estimated.empty()) {
            EXPECT_NEAR(coefficient(table, c.estimated), c.value, c.tolerance) << "code " << c.code;
        }
    }
}

// The season dummies a form generates carry their forecast periods: code 11
// forecasts each month's mean, not the constant alone.
TEST(CannedModelRun, SeasonDummiesReachTheForecasts) {
    vxtest::RunFolder folder;
    vxtest::writeFile("ENGINE.ZMT", rulesWithoutTests());
    const Result r = run(airline(11));
    ASSERT_EQ(r.status, RC_OK);
    const double monthMeans[12] = {241.75,      235.0,       270.1666667, 267.0833333, 271.8333333, 311.6666667,
                                   351.3333333, 351.0833333, 302.4166667, 266.5833333, 232.8333333, 261.8333333};
    ASSERT_EQ(r.forecasts.size(), 12u);
    // whole numbers, as the passengers are
    for (int h = 0; h < 12; ++h)
        EXPECT_EQ(r.forecasts[static_cast<std::size_t>(h)], std::round(monthMeans[h])) << "lead " << h + 1;
}
