// The light forecast: the worked example, a transfer-function model against
// its hand recursion, the airline model against R, and the transforms.
#include <cmath>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "lite/velxlite.h"
#include "tests/lite/lite_call.h"
#include "tests/support/run_folder.h"

namespace {

using namespace litetest;

std::vector<double> forecasts(const LiteCall& c, int nf) { return {c.fore.begin(), c.fore.begin() + nf}; }

TEST(LightForecast, WorkedExampleFromTheArguments) {
    vxtest::RunFolder run;
    LiteCall c;
    c.setModel(workedExample());
    ASSERT_EQ(c.run(), 0);
    EXPECT_EQ(forecasts(c, 2), (std::vector<double>{9.0, 16.5}));
    EXPECT_EQ(c.fore[2], -7.0);  // no limits: later elements as passed
    EXPECT_EQ(c.modelp[0], 2);
    EXPECT_EQ(c.modelp[7], 2);
}

// A model whose engine forecasts were whole numbers rounds as the engine
// did (halves away from zero); negatives still become 0.
TEST(LightForecast, IntegerForecastsAreRoundedAsTheEngineRoundsThem) {
    vxtest::RunFolder run;
    LiteCall c;
    auto m = workedExample();
    m.integerForecasts = true;
    c.setModel(m);
    ASSERT_EQ(c.run(), 0);
    EXPECT_EQ(forecasts(c, 2), (std::vector<double>{9.0, 17.0}));

    LiteCall d;
    d.setModel([] {
        auto n = model(4, {2.5, -2.5, 0.49}, series("Y", {{0, 0.0}}, {}));
        n.integerForecasts = true;
        return n;
    }());
    ASSERT_EQ(d.run(), 0);
    EXPECT_EQ(forecasts(d, 3), (std::vector<double>{3.0, 0.0, 0.0}));
}

TEST(LightForecast, WorkedExampleFromTheHandWrittenFiles) {
    vxtest::RunFolder run;
    const auto dir = vxtest::fixture("lite/worked-example/");
    for (const char* f : {"VELXLITE.VXL", "VELXLITE.HIS", "VELXLITE.FUT"})
        vxtest::writeFile(run.file(f), vxtest::readFile(dir + f));
    LiteCall c;
    c.mode = 0;
    ASSERT_EQ(c.run(), 0);
    EXPECT_EQ(forecasts(c, 2), (std::vector<double>{9.0, 16.5}));
    // The caller's model array receives the file's lines.
    const auto lines = vxtest::readLines(dir + "VELXLITE.VXL");
    for (std::size_t g = 0; g < lines.size(); ++g) EXPECT_EQ(c.line(static_cast<int>(g) + 1), lm::normalLine(lines[g]));
}

// y(t) = c + phi y(t-1) + w0 x(t) + w1 x(t-1): the baseline carries the
// constant, the output's line the autoregression, the input's lines the
// weights at lags 0 and 1 (highest lag first, as the engine writes them).
struct TransferModel {
    double c = 1.5, phi = 0.6, w0 = 2.0, w1 = -0.7;
    double yLast = 10.0, xLast = 3.0;
    std::vector<double> x = {4.0, 5.0, 1.0, -2.0, 0.5, 6.0};

    lm::Model light() const {
        return model(20, std::vector<double>(x.size(), c), series("Y", {{1, phi}, {0, 0.0}}, {yLast}),
                     {series("X", {{1, w1}, {0, w0}}, {xLast}, x)});
    }
    std::vector<double> byHand() const {
        std::vector<double> y;
        double prevY = yLast, prevX = xLast;
        for (double xt : x) {
            y.push_back(c + phi * prevY + w0 * xt + w1 * prevX);
            prevY = y.back();
            prevX = xt;
        }
        return y;
    }
};

TEST(LightForecast, TransferModelEqualsTheHandRecursion) {
    vxtest::RunFolder run;
    TransferModel t;
    LiteCall c;
    c.setModel(t.light());
    ASSERT_EQ(c.run(), 0);
    const auto expected = t.byHand();
    const auto got = forecasts(c, 6);
    for (std::size_t s = 0; s < expected.size(); ++s) EXPECT_NEAR(got[s], expected[s], 1e-12) << "period " << s + 1;

    // The same model from the files gives the same forecasts.
    writeModelFiles(t.light());
    LiteCall f;
    f.mode = 0;
    ASSERT_EQ(f.run(), 0);
    EXPECT_EQ(forecasts(f, 6), got);
}

TEST(LightForecast, ChangingOneFutureValueMovesEachForecastByItsResponse) {
    vxtest::RunFolder run;
    TransferModel t;
    LiteCall base;
    base.setModel(t.light());
    ASSERT_EQ(base.run(), 0);

    const std::size_t j = 2;  // period 3
    const double delta = 1.5;
    TransferModel changed = t;
    changed.x[j] += delta;
    LiteCall scenario;
    scenario.setModel(changed.light());
    ASSERT_EQ(scenario.run(), 0);

    // The response: w0 at the changed period, phi times the previous response
    // plus w1 one period later, then phi times the previous response.
    double response = 0.0;
    for (std::size_t s = 0; s < 6; ++s) {
        response = t.phi * response + (s == j ? t.w0 * delta : 0.0) + (s == j + 1 ? t.w1 * delta : 0.0);
        EXPECT_NEAR(scenario.fore[s] - base.fore[s], response, 1e-12) << "period " << s + 1;
    }
}

// A leading input: its future values start with the last observed value(s),
// and its row shift makes the weight at lag 0 read the period's own value.
TEST(LightForecast, LeadingInputReadsItsShiftedValues) {
    vxtest::RunFolder run;
    // Lead 1: future values are x(NOB), x(NOB+1), x(NOB+2); no history.
    const std::vector<double> fut = {3.0, 4.0, 5.0};
    auto m = model(8, {0.0, 0.0}, series("Y", {{0, 0.0}}, {}), {series("X", {{1, 10.0}, {0, 1.0}}, {}, fut, 1)});
    LiteCall c;
    c.setModel(m);
    ASSERT_EQ(c.run(), 0);
    EXPECT_EQ(forecasts(c, 2), (std::vector<double>{1.0 * 4.0 + 10.0 * 3.0, 1.0 * 5.0 + 10.0 * 4.0}));
}

std::vector<std::vector<double>> readCsv(const std::string& path) {
    std::vector<std::vector<double>> rows;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<double> row;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, ',')) row.push_back(std::stod(cell));
        rows.push_back(row);
    }
    return rows;
}

// Light models written by R, forecast as R's predict() forecasts them.
std::vector<std::vector<double>> runRModel(const std::string& name, std::size_t nf) {
    const auto dir = vxtest::fixture("lite/" + name + "/");
    for (const char* f : {"VELXLITE.VXL", "VELXLITE.HIS", "VELXLITE.FUT"})
        if (std::ifstream(dir + f)) vxtest::writeFile(f, vxtest::readFile(dir + f));
    LiteCall c;
    c.mode = 0;
    EXPECT_EQ(c.run(), 0);
    EXPECT_EQ(c.modelp[0], static_cast<int16_t>(nf));
    auto rows = readCsv(dir + "expected.csv");
    EXPECT_EQ(rows.size(), nf);
    for (std::size_t h = 0; h < rows.size(); ++h) rows[h].push_back(c.fore[h]);
    return rows;  // h, R's value, the light forecast
}

// The seasonal autoregression of log(AirPassengers): 26 output lags, the log.
TEST(LightForecast, SeasonalLogModelMatchesR) {
    vxtest::RunFolder run;
    for (const auto& row : runRModel("seasonal", 24)) EXPECT_NEAR(std::log(row[2]), row[1], 1e-9) << "lead " << row[0];
}

// A regression on one input with AR(1) errors: the output's lag 1, the
// input's lags 0 and 1, the constant in the baseline.
TEST(LightForecast, TransferModelMatchesR) {
    vxtest::RunFolder run;
    for (const auto& row : runRModel("transfer", 8)) EXPECT_NEAR(row[2], row[1], 1e-9) << "lead " << row[0];
}

TEST(LightForecast, ForecastsComeBackOnTheOriginalScale) {
    struct Case {
        double lambda;
        std::vector<double> baseline;
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        {0.0, {1.0, -0.5}, {std::exp(1.0), std::exp(-0.5)}},
        {1.0, {2.5, -3.0}, {2.5, 0.0}},               // negatives become 0
        {0.5, {3.0, -3.0}, {9.0, 0.0}},               // a negative the square root cannot take becomes 0
        {-1.0, {4.0, 0.5}, {0.25, 2.0}},
        {0.25, {2.0, 1.0}, {16.0, 1.0}},
    };
    vxtest::RunFolder run;
    for (const auto& k : cases) {
        LiteCall c;
        c.setModel(model(4, k.baseline, series("Y", {{0, 0.0}}, {}), {}, k.lambda));
        ASSERT_EQ(c.run(), 0);
        for (std::size_t s = 0; s < k.expected.size(); ++s)
            EXPECT_NEAR(c.fore[s], k.expected[s], 1e-12) << "lambda " << k.lambda << " period " << s + 1;
    }
}

// The lagged output feeds on the previous forecast before the exponential;
// the caller's last observation (e^2) enters on the model's scale (2), as
// the engine's own history file holds it.
TEST(LightForecast, LaggedOutputUsesTheForecastBeforeTheTransform) {
    vxtest::RunFolder run;
    const double f1 = 0.1 + 0.5 * 2.0, f2 = 0.2 + 0.5 * f1;
    for (int16_t mode : {2, 0}) {
        SCOPED_TRACE(mode);
        const lm::Model m = model(3, {0.1, 0.2}, series("Y", {{1, 0.5}, {0, 0.0}}, {std::exp(2.0)}), {}, 0.0);
        LiteCall c;
        c.mode = mode;
        if (mode == 0) {
            lm::Model onModelScale = m;
            onModelScale.output.history = {2.0};
            writeModelFiles(onModelScale);
        } else {
            c.setModel(m);
        }
        ASSERT_EQ(c.run(), 0);
        EXPECT_NEAR(c.fore[0], std::exp(f1), 1e-12);
        EXPECT_NEAR(c.fore[1], std::exp(f2), 1e-12);
    }
}

// A square-root model's observation of 0 is its lowest; a log model cannot
// take it, and the model is refused rather than forecast from nonsense.
TEST(LightForecast, AnOutputHistoryTheLogCannotTakeIsRefused) {
    vxtest::RunFolder run;
    LiteCall c;
    c.setModel(model(3, {0.1, 0.2}, series("Y", {{1, 0.5}, {0, 0.0}}, {0.0}), {}, 0.0));
    EXPECT_EQ(c.run(), VELXLITE_BAD_MODEL);
    EXPECT_EQ(c.fore[0], -7.0);
}

// The limits handed in move with the scenario's forecast on the model's
// scale: by the same distance in levels, by the same factor in logs.
// Values that do not bracket the forecast are no limits and stay.
TEST(LightForecast, LimitsMoveWithTheForecastOnTheModelsScale) {
    vxtest::RunFolder run;
    const struct Case {
        const char* what;
        double lambda, baseline, forecast, lower, upper;
        double newLower, newUpper;
    } cases[] = {
        {"levels: the same distance", 1.0, 12.0, 10.0, 7.0, 14.0, 9.0, 16.0},
        {"levels: a lower limit below 0 becomes 0", 1.0, 4.0, 10.0, 3.0, 14.0, 0.0, 8.0},
        {"logs: the same factor", 0.0, std::log(20.0), 10.0, 8.0, 15.0, 16.0, 30.0},
        {"square root: the same distance on the root", 0.5, 4.0, 9.0, 4.0, 16.0, 9.0, 25.0},
        {"no band: the values stay", 1.0, 12.0, 10.0, 0.0, 0.0, 0.0, 0.0},
        {"limits the wrong way round: they stay", 1.0, 12.0, 10.0, 14.0, 7.0, 14.0, 7.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        LiteCall c;
        c.setModel(model(4, {k.baseline}, series("Y", {{0, 0.0}}, {}), {}, k.lambda));
        c.fore[0] = k.forecast;
        c.fore[1] = k.lower;
        c.fore[2] = k.upper;
        ASSERT_EQ(c.run(), 0);
        EXPECT_NEAR(c.fore[1], k.newLower, 1e-8 * (1 + k.newLower));  // the lines carry ten decimals
        EXPECT_NEAR(c.fore[2], k.newUpper, 1e-8 * (1 + k.newUpper));
    }
}

// Values within 1e-10 of zero act as missing: the term adds nothing.
TEST(LightForecast, ZeroValuesAddNothing) {
    vxtest::RunFolder run;
    LiteCall c;
    c.setModel(model(5, {1.0, 1.0}, series("Y", {{1, 0.5}, {0, 0.0}}, {0.0}),
                     {series("X", {{0, 3.0}}, {}, {0.0, 1e-11})}));
    ASSERT_EQ(c.run(), 0);
    EXPECT_EQ(forecasts(c, 2), (std::vector<double>{1.0, 1.5}));
}

TEST(LightForecast, NoForecastPeriods) {
    vxtest::RunFolder run;
    LiteCall c;
    c.setModel(model(5, {}, series("Y", {{0, 0.0}}, {})));
    c.modelp[0] = 9;
    c.modelp[7] = 9;
    ASSERT_EQ(c.run(), 0);
    EXPECT_EQ(c.modelp[0], 0);
    EXPECT_EQ(c.modelp[7], 0);
    EXPECT_EQ(c.fore[0], -7.0);
}

// A forecast that is no finite number is no forecast: the call fails with
// the code for data to scale and hands back no count of forecasts.
TEST(LightForecast, AForecastBeyondTheLargestDoubleFailsTheCall) {
    struct Case {
        const char* what;
        lm::Model model;
    };
    const std::vector<Case> cases = {
        {"log model, baseline 800", model(4, {1.0, 800.0}, series("Y", {{0, 0.0}}, {}), {}, 0.0)},
        {"output coefficient 1e308", model(3, {1.0, 1.0}, series("Y", {{1, 1e308}, {0, 0.0}}, {5.0}))},
        {"input weight 1e308", model(3, {1.0, 1.0}, series("Y", {{0, 0.0}}, {}), {series("X", {{0, 1e308}}, {}, {2.0, 3.0})})},
    };
    vxtest::RunFolder run;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        LiteCall c;
        c.setModel(k.model);
        c.modelp[0] = 9;
        EXPECT_EQ(c.run(), 28);
        EXPECT_EQ(c.modelp[0], 9) << "no forecasts handed back";
        for (int s = 0; s < 2; ++s) EXPECT_TRUE(std::isfinite(c.fore[s])) << "period " << s + 1;
    }
}

// One scenario never sees another's values: calls in one process give what
// each gives alone.
TEST(LightForecast, EachCallStartsFromEmptyTables) {
    vxtest::RunFolder run;
    TransferModel t;
    t.x = {4.0, 5.0, 1.0, -2.0, 0.5, 6.0};
    auto wide = t.light();
    wide.inputs.push_back(series("Z", {{2, 1.0}}, {8.0, 9.0}, std::vector<double>(6, 7.0)));
    LiteCall first;
    first.setModel(wide);
    ASSERT_EQ(first.run(), 0);

    LiteCall small;
    small.setModel(workedExample());
    ASSERT_EQ(small.run(), 0);
    EXPECT_EQ(forecasts(small, 2), (std::vector<double>{9.0, 16.5}));

    LiteCall again;
    again.setModel(wide);
    ASSERT_EQ(again.run(), 0);
    EXPECT_EQ(forecasts(again, 6), forecasts(first, 6));
}

}  // namespace
