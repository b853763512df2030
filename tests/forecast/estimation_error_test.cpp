// The error of the estimates in the forecasts and in the report: the
// estimation's covariance carried to the limits of a straight line (R's
// prediction intervals of lm, tests/fixtures/fore/make-fore.R) and to the
// constant's T in the report; the bias of an estimated lag-1
// autoregression taken out of the limits of a model about a line; the error
// of the psi weights that carry the future shocks; the error of the mean
// and of the psi weights of a persistent autoregression at its corrected
// persistence; the bias of a short AR(2) cycle, of the output or of its
// changes, taken out of its limits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/core/units.h"
#include "engine/forecast/bjmainf.h"
#include "engine/forecast/equation_table.h"
#include "engine/forecast/intervention_readings.h"
#include "engine/forecast/parameter_error.h"
#include "engine/forecast/persistence_bias.h"
#include "engine/forecast/report_state.h"
#include "engine/forecast/template_table.h"
#include "engine/identify/distributions.h"
#include "engine/identify/effit.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/estnls.h"
#include "engine/identify/operator_roots.h"
#include "engine/identify/parameter_covariance.h"
#include "engine/identify/work_space.h"
#include "engine/model/current_model_print.h"
#include "tests/forecast/fore_fixture.h"
#include "tests/support/normal_deviates.h"

namespace {

using namespace tamberly;
using vxtest::foreColumn;

constexpr int kReportUnit = 63;

class EstimationError : public vxtest::ForecastModel {
protected:
    // The current equation estimated from its table values as the final
    // estimation of a pass does: with the covariance.
    static void estimate() {
        const StagePartitions ws = stagePartitions();
        double* resid = SER.XVAL.column(RESIDUAL_COLUMN);
        int nres = 0, np = 0, maxit = 0, estimable = 1;
        EFFIT(2, ws.b, nullptr, SER.NSERIE, resid, nres, np);
        ASSERT_EQ(IRETC, 0);
        const int first = SER.NOB - nres + 1;
        double sse = 0, var = 0;
        for (int t = first; t <= SER.NOB; ++t) sse += resid[t - 1] * resid[t - 1];
        ESTNLS(1, 0.0, 1e-6, maxit, SER.NOB, SER.NSERIE, np, first, resid, sse, var, ws.b, ws.se, ws.Ascaled, ws.A,
               ws.s, ws.g, ws.h, ws.D, SER.XVAL.column(WEIGHT_COLUMN), 0, estimable, 0, 0, 0, 0);
        ASSERT_EQ(IRETC, 0);
        MODTAB.NPMOD = np;
    }

    // The current equation with a constant, estimated, and the 95 % limits
    // of its `leads` forecasts, psi-weight or simulated (1,000 paths, a
    // fixed seed), from the forecast stage's work areas.
    struct Band {
        std::vector<double> lower, upper;
    };
    static Band estimatedBand(int leads, bool simulated) {
        MODTAB.ICONST = 1;
        MODTAB.CONST = 1.0;
        copyValuesToRaw();
        estimate();
        OPT.OPTREAL(opt::LEVEL_FORECAST) = 95.0;
        OPT.OPTREAL(opt::CRIT_FORECAST) = 1.96;
        OPT.OPTINT(opt::SIMULATED_LIMITS) = simulated ? 1 : 0;
        OPT.OPTREAL(opt::SEED) = 4711.0;
        ENT.simTrials = 1000;
        FIN.RSQEQ = 0.5;
        setForecastCount(leads);
        EXPECT_TRUE(io::open(81, "VX50PRO.123"));
        BJMAINF(0, 81);
        EXPECT_EQ(IRETC, 0);
        const ForecastWorkAreas areas = forecastWorkAreas(SER.NSERIE, leads);
        const double* lower = &WKS.RWS(1) + areas.start[5];
        const double* upper = &WKS.RWS(1) + areas.start[6];
        return {std::vector<double>(lower, lower + leads), std::vector<double>(upper, upper + leads)};
    }

    // A simulated series set up in the data set and model table, its
    // values after the data and the last lead's value without noise.
    struct Future {
        std::vector<double> values;
        double mean = 0;
    };
    struct Coverage {
        double share = 0;  // of the values of the leads asked for inside the 95 % band
        double bias = 0;   // mean of the last forecast less the value without noise
    };
    // `series` series from make(k), the true model estimated on each and its
    // band set against the values of leads first..leads.
    template <typename Make>
    Coverage bandCoverage(int series, int first, int leads, bool simulated, Make make) {
        int inside = 0, count = 0;
        double bias = 0;
        for (int k = 0; k < series; ++k) {
            SetUp();
            const Future future = make();
            const Band band = estimatedBand(leads, simulated);
            EXPECT_EQ(IRETC, 0);
            if (IRETC != 0) return {};
            for (int h = first; h <= leads; ++h) {
                const auto i = static_cast<std::size_t>(h - 1);
                inside += band.lower[i] <= future.values[i] && future.values[i] <= band.upper[i] ? 1 : 0;
                ++count;
            }
            bias += forecast(leads) - future.mean;
        }
        return {inside / static_cast<double>(count), bias / series};
    }
};

// y = a + b TIME + white noise, 40 values, 12 leads: the variance of lead h
// is s^2 (1 + x(h)'(X'X)^-1 x(h)), so the band widens with the distance
// from the data's centre, psi-weight limits and simulated ones alike.
TEST_F(EstimationError, LimitsOfALineCarryTheErrorOfItsCoefficientsAsRegressionDoes) {
    const std::vector<double> y = foreColumn("trend-series.csv", 1);
    const std::vector<double> fit = foreColumn("trend-limits.csv", 1), lwr = foreColumn("trend-limits.csv", 2),
                              upr = foreColumn("trend-limits.csv", 3);
    const int n = static_cast<int>(y.size()), leads = static_cast<int>(fit.size());
    for (const bool simulated : {false, true}) {
        SCOPED_TRACE(simulated ? "simulated limits" : "psi-weight limits");
        SetUp();
        dataSet({"TIME", "SALES"}, n, 1, 1980, 1);
        std::vector<double> time;
        for (int t = 1; t <= n + leads; ++t) time.push_back(t);
        values(1, time);
        values(2, y);
        SER.ITYP(1) = TYPE_SUPPLIED;
        vxtest::setSeriesModel(1, {}, {{{0}, {1.0}}}, {});
        vxtest::setSeriesModel(2, {}, {}, {});
        const Band band = estimatedBand(leads, simulated);
        ASSERT_EQ(IRETC, 0);
        const double* flow = band.lower.data();
        const double* fupp = band.upper.data();
        for (int h = 1; h <= leads; ++h) {
            const auto i = static_cast<std::size_t>(h - 1);
            const double width = upr[i] - lwr[i];
            EXPECT_NEAR(forecast(h), fit[i], 1e-8) << "lead " << h;
            EXPECT_NEAR(flow[i], lwr[i], 1e-6 * width) << "lead " << h;
            EXPECT_NEAR(fupp[i], upr[i], 1e-6 * width) << "lead " << h;
        }
    }
}

// A random walk with a drift of 0.8 a period, shocks of sd 2: the drift is
// the mean of the m differences and the variance of lead h is
// s^2 (h + h^2 / m), the drift's error growing with h^2, with t for the
// m - 1 degrees of freedom of s^2. A level shift input beside it takes its
// own difference out of the m, and a degree of freedom with it. A walk of
// the logarithms (a twentieth of those values) has that band on the log
// scale: its psi-weight limits, which a power transform keeps even where
// simulated limits are asked for, are the back-transformed band.
TEST_F(EstimationError, TheBandOfARandomWalkCarriesTheErrorOfItsDrift) {
    struct Case {
        int n;
        int shift;  // the period of a level shift of 15, 0 for none
        std::uint32_t seed;
        double power;  // 0: the walk is of the logarithms
    };
    const Case cases[] = {{14, 0, 1987, 1.0}, {40, 0, 2003, 1.0}, {20, 9, 1966, 1.0}, {40, 0, 2003, 0.0},
                          {20, 9, 1966, 0.0}};
    constexpr int leads = 6;
    for (const Case& c : cases)
        for (const bool simulated : {false, true}) {
            const bool logs = c.power == 0.0;
            SCOPED_TRACE(std::to_string(c.n) + " values, shift at " + std::to_string(c.shift) +
                         (logs ? ", logarithms" : "") + (simulated ? ", simulated limits" : ", psi-weight limits"));
            SetUp();
            vxtest::NormalDeviates draw(c.seed);
            std::vector<double> y, step;
            double level = 100.0;
            for (int t = 1; t <= c.n; ++t) {
                level += 0.8 + 2.0 * draw.next() + (t == c.shift ? 15.0 : 0.0);
                y.push_back(logs ? level / 20.0 : level);
            }
            if (c.shift > 0) {
                for (int t = 1; t <= c.n + leads; ++t) step.push_back(t >= c.shift ? 1.0 : 0.0);
                dataSet({"SHIFT", "SALES"}, c.n, 1, 1980, 1);
                values(1, step);
                values(2, y);
                SER.ITYP(1) = TYPE_SUPPLIED;
                vxtest::setSeriesModel(1, {}, {{{0}, {1.0}}}, {1});
                vxtest::setSeriesModel(2, {}, {}, {1}, c.power);
            } else {
                dataSet({"SALES"}, c.n, 1, 1980, 1);
                values(1, y);
                vxtest::setSeriesModel(1, {}, {}, {1}, c.power);
            }
            const Band band = estimatedBand(leads, simulated);
            ASSERT_EQ(IRETC, 0);

            std::vector<double> d;
            for (int t = 2; t <= c.n; ++t)
                if (t != c.shift) d.push_back(y[static_cast<std::size_t>(t - 1)] - y[static_cast<std::size_t>(t - 2)]);
            const double m = static_cast<double>(d.size());
            double drift = 0, ss = 0;
            for (double v : d) drift += v / m;
            for (double v : d) ss += (v - drift) * (v - drift);
            const double s2 = ss / (m - 1), t = studentQuantile(0.975, m - 1);
            // the forecasts and limits on the model's scale
            const auto scale = [&](double v) { return logs ? std::log(v) : v; };
            for (int h = 1; h <= leads; ++h) {
                const auto i = static_cast<std::size_t>(h - 1);
                const double half = t * std::sqrt(s2 * (h + h * h / m));
                EXPECT_NEAR(scale(forecast(h)), y.back() + h * drift, 1e-6 * half) << "lead " << h;
                EXPECT_NEAR(scale(band.upper[i]) - scale(band.lower[i]), 2 * half, 0.02 * 2 * half) << "lead " << h;
            }
        }
}

// A level shift detected at the last of 20 values (sd 2), where a pulse
// fits alike: the simulated band is the union of both readings' bands.
// Under the shift the forecasts are the last value's; under a pulse the
// level is the one before it, lead h's forecast that of lead h + 1 from the
// period before, with the shift's coefficient's error in it. A random walk
// with a drift of 0.8 (m = 18 differences): the shift's reading has the
// variance s^2 (h + h^2 / m), the pulse's s^2 ((h + 1) + (h + 1)^2 / m), so
// the pulse's side (below a rise of 15) is that much wider. White noise
// about 50: the shift's forecast, the last value, errs by s^2 (1 + 1), the
// pulse's, the mean of the 19 before it, by s^2 (1 + 1 / 19) only. The
// shift's side is its own band's, whose reach the pulse's is set against
// (1,000 paths: 2 % of it).
TEST_F(EstimationError, AShiftAtTheLastValueGivesTheUnionOfItsTwoReadingsBands) {
    struct Case {
        const char* what;
        bool walk;
        std::uint32_t seed;
    };
    const Case cases[] = {{"random walk with drift", true, 1966}, {"white noise about a mean", false, 1987}};
    constexpr int n = 20, leads = 6;
    constexpr double m = n - 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        vxtest::NormalDeviates draw(c.seed);
        std::vector<double> y, step;
        double level = 100.0;
        for (int t = 1; t <= n; ++t) {
            const double e = 2.0 * draw.next();
            if (c.walk) level += 0.8 + e;
            y.push_back((c.walk ? level : 50.0 + e) + (t == n ? 15.0 : 0.0));
        }
        for (int t = 1; t <= n + leads; ++t) step.push_back(t >= n ? 1.0 : 0.0);
        dataSet({"I~L00020", "SALES"}, n, 1, 1980, 1);
        values(1, step);
        values(2, y);
        SER.ITYP(1) = TYPE_SUPPLIED;
        const std::vector<int> differencing = c.walk ? std::vector<int>{1} : std::vector<int>{};
        vxtest::setSeriesModel(1, {}, {{{0}, {1.0}}}, differencing);
        vxtest::setSeriesModel(2, {}, {}, differencing);
        ENT.simPackets = 0;  // no future shifts: the readings' bands alone
        const Band band = estimatedBand(leads, true);
        ASSERT_EQ(IRETC, 0);
        double before = 0;  // the pulse's forecasts less the shift's
        if (c.walk) {
            double drift = 0;
            for (int t = 2; t < n; ++t) drift += (y[static_cast<std::size_t>(t - 1)] - y[static_cast<std::size_t>(t - 2)]) / m;
            before = y[n - 2] + drift - y[n - 1];
        } else {
            double mean = 0;
            for (int t = 1; t < n; ++t) mean += y[static_cast<std::size_t>(t - 1)] / (n - 1);
            before = mean - y[n - 1];
        }
        for (int h = 1; h <= leads; ++h) {
            const auto i = static_cast<std::size_t>(h - 1);
            const double shiftReach = band.upper[i] - forecast(h);
            const double ratio = c.walk ? std::sqrt((h + 1 + (h + 1) * (h + 1) / m) / (h + h * h / m))
                                        : std::sqrt((1 + 1.0 / (n - 1)) / 2);
            EXPECT_NEAR(band.lower[i], forecast(h) + before - ratio * shiftReach, 0.02 * shiftReach) << "lead " << h;
        }
    }
}

// A walk of the logarithms with a drift (a twentieth of a walk of drift
// 0.8 and shocks of sd 2) whose level shifted by a twentieth of 15 at
// period 20 of 40, detected: the transform keeps the simulation off, and the psi-weight
// limits carry the future shifts its paths would have drawn, one shift of
// the estimated size w among the 39 differences: on the log scale the
// band's half widths squared part by t^2 w^2 h / 39 with the future events
// asked for and without. Without that term the two bands are the same.
TEST_F(EstimationError, ThePsiBandOfALoggedWalkCarriesItsFutureLevelShifts) {
    constexpr int n = 40, leads = 6, at = 20;
    std::vector<double> halves[2];
    double size = 0;
    for (const int asked : {0, 1}) {
        SCOPED_TRACE(asked);
        SetUp();
        vxtest::NormalDeviates draw(2003);
        std::vector<double> y, step;
        double level = 100.0;
        for (int t = 1; t <= n; ++t) {
            level += 0.8 + 2.0 * draw.next() + (t == at ? 15.0 : 0.0);
            y.push_back(level / 20.0);
        }
        for (int t = 1; t <= n + leads; ++t) step.push_back(t >= at ? 1.0 : 0.0);
        dataSet({"I~L00020", "SALES"}, n, 1, 1980, 1);
        values(1, step);
        values(2, y);
        SER.ITYP(1) = TYPE_SUPPLIED;
        vxtest::setSeriesModel(1, {}, {{{0}, {1.0}}}, {1});
        vxtest::setSeriesModel(2, {}, {}, {1}, 0.0);
        ENT.simPackets = asked;
        const Band band = estimatedBand(leads, true);
        ASSERT_EQ(IRETC, 0);
        size = interventionWeights(WEQ, 2, "I~L")[at];
        for (int h = 1; h <= leads; ++h) {
            const auto i = static_cast<std::size_t>(h - 1);
            halves[asked].push_back((std::log(band.upper[i]) - std::log(band.lower[i])) / 2);
        }
    }
    // the values are the model's (log) scale, as the forecast stage holds them
    EXPECT_NEAR(size, 15.0 / 20.0, 0.1);
    // t for the 37 degrees of freedom of the 38 differences beside the shift's
    const double t = studentQuantile(0.975, n - 3);
    for (int h = 1; h <= leads; ++h) {
        const auto i = static_cast<std::size_t>(h - 1);
        const double added = t * t * size * size * h / (n - 1);
        EXPECT_NEAR(halves[1][i] * halves[1][i] - halves[0][i] * halves[0][i], added, 0.02 * added) << "lead " << h;
    }
}

// (1 - B)(1 - phi B) y = c + a, 150 values, estimated: the equation shows
// the drift c / (1 - phi) (R's), and so does EQUATION.CSV, which lists the
// equation's terms, with the drift's own T (R's CSS fit: 1.4367 / 0.3162,
// 4.54) under the name K1. The constant's row of the model report shows c
// itself with its error and its own T, that of the least-squares
// regression of each difference on the one before (the conditional fit of
// this model), the divisor of the error being the number of residuals.
TEST_F(EstimationError, TheConstantsRowGivesTheTOfTheConstantItShows) {
    const std::vector<double> z = foreColumn("drift-series.csv", 1);
    const std::vector<double> r = foreColumn("drift-css.csv", 1), rse = foreColumn("drift-css.csv", 2);
    dataSet({"SALES"}, static_cast<int>(z.size()), 1, 1900, 1);
    values(1, z);
    vxtest::setSeriesModel(1, {{{1}, {0.5}}}, {}, {1});
    MODTAB.ICONST = 1;
    MODTAB.CONST = 0.1;
    copyValuesToRaw();
    estimate();
    EXPECT_NEAR(MODTAB.CONST / (1 - MODTAB.COEF(1, 1)), r[1], 1e-3);

    // d(t) = c + phi d(t-1) + a(t) over t = 3..n in closed form
    double m = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t t = 2; t < z.size(); ++t) {
        const double x = z[t - 1] - z[t - 2], y = z[t] - z[t - 1];
        m += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double det = m * sxx - sx * sx, phi = (m * sxy - sx * sy) / det, c = (sy - phi * sx) / m;
    double sse = 0;
    for (std::size_t t = 2; t < z.size(); ++t) {
        const double e = (z[t] - z[t - 1]) - c - phi * (z[t - 1] - z[t - 2]);
        sse += e * e;
    }
    const double tOfC = c / std::sqrt(sse / m * sxx / det);
    EXPECT_NEAR(MODTAB.CONST, c, 1e-4 * std::fabs(c));

    io::open(kReportUnit, "REPORT.TXT");
    FSV.LUOUT = kReportUnit;
    MAKEBJ1A();
    printCurrentModel(0, 2);
    io::close(kReportUnit);
    PRTMOZ(101);
    const double drift = r[1], tOfDrift = r[1] / rse[1];
    for (const char* file : {"REPORT.TXT", "EQUATION.CSV"}) {
        SCOPED_TRACE(file);
        const bool equation = std::string(file) == "EQUATION.CSV";
        std::ifstream in(file);
        std::string line, row;
        while (std::getline(in, line))
            if (line.find("CONSTANT") != std::string::npos) row = line;
        ASSERT_GE(row.size(), 75u) << row;
        EXPECT_EQ(row.substr(5, 11), equation ? "CONSTANT K1" : "CONSTANT   ") << row;
        const double coeff = std::stod(row.substr(37, 10)), se = std::stod(row.substr(48, 10)),
                     t = std::stod(row.substr(66, 9));
        EXPECT_NEAR(coeff, equation ? drift : c, 0.005 * (equation ? drift : c)) << row;  // three figures printed
        EXPECT_NEAR(t, equation ? tOfDrift : tOfC, equation ? 0.02 * tOfDrift : 0.01) << row;
        EXPECT_NEAR(t, coeff / se, 0.01 * t) << row;
    }
}

// The corrected coefficient: the bias about a mean, a line and a known
// mean, and the bound short of a unit root; the psi weights of the AR(1)
// phi^j become those of the corrected coefficient, and an ARMA(1,1)'s
// (1 - 0.3B) / (1 - 0.5B) those of (1 - 0.3B) / (1 - 0.6B).
TEST(PersistenceBias, TheCorrectionIsTheLeastSquaresBiasOfTheCoefficient) {
    struct Case {
        double phi;
        int n;
        bool mean, line;
        double expected;
    };
    const Case cases[] = {{0.5, 40, true, false, 0.5625},  {0.5, 40, true, true, 0.6},
                          {0.5, 40, false, false, 0.525}, {0.9, 36, true, false, kMostPersistence},
                          {0.995, 36, true, true, 0.995}, {0.5, 0, true, false, 0.5}};
    for (const Case& c : cases)
        EXPECT_NEAR(unbiasedPersistence(c.phi, c.n, c.mean, c.line), c.expected, 1e-12)
            << c.phi << " from " << c.n << (c.line ? " about a line" : c.mean ? " about a mean" : "");

    std::vector<double> ar(8), arma(8);
    for (int j = 0; j < 8; ++j) {
        ar[static_cast<std::size_t>(j)] = std::pow(0.5, j);
        arma[static_cast<std::size_t>(j)] = j == 0 ? 1.0 : 0.2 * std::pow(0.5, j - 1);
    }
    replacePersistence(ar.data(), 8, {0.5}, {0.6});
    replacePersistence(arma.data(), 8, {0.5}, {0.6});
    for (int j = 0; j < 8; ++j) {
        EXPECT_NEAR(ar[static_cast<std::size_t>(j)], std::pow(0.6, j), 1e-12) << "lag " << j;
        EXPECT_NEAR(arma[static_cast<std::size_t>(j)], j == 0 ? 1.0 : 0.3 * std::pow(0.6, j - 1), 1e-12) << "lag " << j;
    }
}

// An AR(2) about a mean: (1 + phi1 + phi2) / n and (2 + 4 phi2) / n added,
// cut back along that line where the larger root would pass 0.99 (0.6, 0.3
// of 40 residuals would become 0.6475, 0.38, a root of 1.02); the psi
// weights of (1 - 0.4B) / (1 - 1.2B + 0.8B^2) become those of
// (1 - 0.4B) / (1 - 1.27B + 0.86B^2), worked by the recursion
// psi(j) = 1.27 psi(j-1) - 0.86 psi(j-2) - theta(j).
TEST(PersistenceBias, TheCorrectionOfAnAr2IsTheLeastSquaresBiasOfBothCoefficients) {
    struct Case {
        double phi1, phi2;
        int n;
        double expected1, expected2;
    };
    const Case cases[] = {{1.2, -0.8, 20, 1.27, -0.86},
                          {1.0, -0.5, 18, 1.0 + 1.5 / 18, -0.5},
                          {0.6, 0.3, 40, 0.6321964180279472, 0.3542255461523323},
                          {1.2, -0.8, 0, 1.2, -0.8}};
    for (const Case& c : cases) {
        const std::vector<double> corrected = unbiasedCycle(c.phi1, c.phi2, c.n);
        ASSERT_EQ(corrected.size(), 2u);
        EXPECT_NEAR(corrected[0], c.expected1, 1e-9) << c.phi1 << ", " << c.phi2 << " from " << c.n;
        EXPECT_NEAR(corrected[1], c.expected2, 1e-9) << c.phi1 << ", " << c.phi2 << " from " << c.n;
        EXPECT_LE(largestRoot(corrected), kMostPersistence + 1e-12);
    }

    constexpr int lags = 6;
    const double ar[lags] = {1, 1.27, 0.7529, -0.136017, -0.82023559, -0.9247245793};
    const double arma[lags] = {1, 0.87, 0.2449, -0.437177, -0.76582879, -0.5966303433};
    std::vector<double> pureAr(lags), withMa(lags);
    for (int j = 0; j < lags; ++j) {
        const auto i = static_cast<std::size_t>(j);
        pureAr[i] = (j == 0 ? 1.0 : 0.0) + (j >= 1 ? 1.2 * pureAr[i - 1] : 0.0) - (j >= 2 ? 0.8 * pureAr[i - 2] : 0.0);
        withMa[i] = (j == 0 ? 1.0 : j == 1 ? -0.4 : 0.0) + (j >= 1 ? 1.2 * withMa[i - 1] : 0.0) -
                    (j >= 2 ? 0.8 * withMa[i - 2] : 0.0);
    }
    replacePersistence(pureAr.data(), lags, {1.2, -0.8}, {1.27, -0.86});
    replacePersistence(withMa.data(), lags, {1.2, -0.8}, {1.27, -0.86});
    for (int j = 0; j < lags; ++j) {
        EXPECT_NEAR(pureAr[static_cast<std::size_t>(j)], ar[j], 1e-12) << "lag " << j;
        EXPECT_NEAR(withMa[static_cast<std::size_t>(j)], arma[j], 1e-12) << "lag " << j;
    }
}

// 400 quarterly series of 48 values: a line with quarter dummies and AR(1)
// noise of phi 0.8 (shocks of sd 1, started in the stationary
// distribution), the true model estimated on each and its 95 % band set
// against the next 8 values. The estimate of phi falls short by about
// (2 + 4 phi) / n, and with its plug-in psi weights the band of leads 5 to 8
// covered 90.9 % of the values (psi-weight limits; 90.9 % simulated); with
// the coefficient corrected 93.3 % (93.4 %), with the error of the psi
// weights as well 94.0 % (94.1 %), that error taken at the corrected
// coefficient 94.25 % (94.3 %). The forecasts are the estimate's.
TEST_F(EstimationError, TheBandOfAnAutoregressionAboutALineHoldsItsCoverage) {
    constexpr int n = 48, leads = 8;
    constexpr double phi = 0.8, effects[4] = {0.0, 2.0, -1.5, 0.5};
    for (const bool simulated : {false, true}) {
        SCOPED_TRACE(simulated ? "simulated limits" : "psi-weight limits");
        vxtest::NormalDeviates draw(1954);
        const Coverage c = bandCoverage(400, 5, leads, simulated, [&] {
            std::vector<double> time, q2, q3, q4, y;
            double x = draw.next() / std::sqrt(1 - phi * phi);
            for (int t = 1; t <= n + leads; ++t) {
                const int q = (t - 1) % 4;
                time.push_back(t);
                q2.push_back(q == 1 ? 1.0 : 0.0);
                q3.push_back(q == 2 ? 1.0 : 0.0);
                q4.push_back(q == 3 ? 1.0 : 0.0);
                y.push_back(10.0 + 0.3 * t + effects[q] + x);
                x = phi * x + draw.next();
            }
            dataSet({"TIME", "Q2", "Q3", "Q4", "SALES"}, n, 4, 1980, 1);
            values(1, time);
            values(2, q2);
            values(3, q3);
            values(4, q4);
            values(5, std::vector<double>(y.begin(), y.begin() + n));
            for (int i = 1; i <= 4; ++i) {
                SER.ITYP(static_cast<std::size_t>(i)) = TYPE_SUPPLIED;
                vxtest::setSeriesModel(i, {}, {{{0}, {1.0}}}, {});
            }
            vxtest::setSeriesModel(5, {{{1}, {0.5}}}, {}, {});
            return Future{std::vector<double>(y.begin() + n, y.end()),
                          10.0 + 0.3 * (n + leads) + effects[(n + leads - 1) % 4]};
        });
        std::fprintf(stderr, "coverage of the 95 %% band, leads 5-8: %.4f\n", c.share);
        EXPECT_GE(c.share, 0.925);
        EXPECT_LE(c.share, 0.975);
        EXPECT_LT(std::fabs(c.bias), 0.5);  // the forecasts about the truth, unmoved
    }
}

// 400 yearly series of 30 values: (1 - B)(1 - 0.6 B) y = 0.2 + a, a drift
// of 0.5 a period, shocks of sd 1, the differences started in their
// stationary distribution; the true model estimated on each and its band
// set against the next 8 values. Behind the difference the estimate of phi
// falls short by about (1 + 3 phi) / n as well, and the band of leads 5 to
// 8, whose width grows with 1 / (1 - phi), covered 90.4 % of the values with
// the plug-in psi weights (90.4 % simulated); with the coefficient corrected
// 92.6 % (92.6 %), with the psi weights' error as well 93.0 % (93.0 %), the
// rest the curvature of 1 / (1 - phi) in the estimate.
TEST_F(EstimationError, TheBandOfAnAutoregressionOfTheDifferencesHoldsItsCoverage) {
    constexpr int n = 30, leads = 8;
    constexpr double phi = 0.6, c0 = 0.2;
    for (const bool simulated : {false, true}) {
        SCOPED_TRACE(simulated ? "simulated limits" : "psi-weight limits");
        vxtest::NormalDeviates draw(1871);
        const Coverage c = bandCoverage(400, 5, leads, simulated, [&] {
            std::vector<double> y;
            double d = c0 / (1 - phi) + draw.next() / std::sqrt(1 - phi * phi), level = 100.0;
            for (int t = 1; t <= n + leads; ++t) {
                level += d;
                y.push_back(level);
                d = c0 + phi * d + draw.next();
            }
            dataSet({"SALES"}, n, 1, 1950, 1);
            values(1, std::vector<double>(y.begin(), y.begin() + n));
            vxtest::setSeriesModel(1, {{{1}, {0.5}}}, {}, {1});
            // without noise the path goes on from the last value at the drift
            return Future{std::vector<double>(y.begin() + n, y.end()), y[n - 1] + leads * c0 / (1 - phi)};
        });
        std::fprintf(stderr, "coverage of the 95 %% band, leads 5-8: %.4f\n", c.share);
        EXPECT_GE(c.share, 0.92);
        EXPECT_LE(c.share, 0.975);
        EXPECT_LT(std::fabs(c.bias), 1.0);  // the forecasts about the truth, unmoved
    }
}

// An AR(1) of 40 values, about a mean and behind a difference with a drift:
// its psi weights are estimates, psi(j) with the variance p(j)^2 var(phi) by
// the delta method, p(j) the derivative of psi(j) in phi, and lead h carries
// p(0)' V p(0) + .. + p(h-1)' V p(h-1) of them, V the covariance over the
// residuals' degrees of freedom as the limits take it. About a mean the
// limits take psi(j) = c^j at the coefficient c corrected for its bias, and
// the derivative j c^(j-1) there; behind the difference psi(j) = 1 + phi +
// .. + phi^j keeps its derivative at the estimate.
TEST_F(EstimationError, ThePsiWeightsOfAnAutoregressionCarryTheErrorOfItsCoefficient) {
    constexpr int n = 40, leads = 8;
    for (const bool differenced : {false, true}) {
        SCOPED_TRACE(differenced ? "behind a difference" : "about a mean");
        SetUp();
        vxtest::NormalDeviates draw(1929);
        std::vector<double> y;
        double x = 0, level = 50.0;
        for (int t = 1; t <= n; ++t) {
            x = 0.7 * x + draw.next();
            level += 0.2 + x;
            y.push_back(differenced ? level : 50.0 + x);
        }
        dataSet({"SALES"}, n, 1, 1950, 1);
        values(1, y);
        vxtest::setSeriesModel(1, {{{1}, {0.5}}}, {}, differenced ? std::vector<int>{1} : std::vector<int>{});
        MODTAB.ICONST = 1;
        MODTAB.CONST = 1.0;
        copyValuesToRaw();
        estimate();
        const std::vector<double> cov = modelCovariance();
        ASSERT_EQ(cov.size(), 4u);  // the constant, then phi
        const int residuals = COV.residuals;
        const double phi = MODTAB.COEF(1, 1), at = differenced ? phi : unbiasedPersistence(phi, residuals, true, false);
        const double var = cov[3] * residuals / (residuals - 2.0);
        const ParameterError error = parameterError(SER.NOB, leads, {}, persistenceInLimits(residuals));
        ASSERT_EQ(IRETC, 0);
        double sum = 0;
        for (int h = 1; h <= leads; ++h) {
            const int j = h - 1;
            double p = 0;
            for (int i = differenced ? 1 : j; i <= j; ++i) p += i * std::pow(at, i - 1);
            sum += p * p * var;
            EXPECT_NEAR(error.weightVariance(h), sum, 1e-4 * sum + 1e-12) << "lead " << h;
        }
        EXPECT_EQ(error.weightVariance(leads + 1), 0.0);
    }
}

// An AR(2) of 30 values about a mean: the limits take its psi weights at
// the coefficients c corrected for their bias, psi(j) = c1 psi(j-1) +
// c2 psi(j-2), and their error there, p(j) = (d psi(j) / d c1, d psi(j) /
// d c2) by the same recursion: d1(j) = psi(j-1) + c1 d1(j-1) + c2 d1(j-2),
// d2(j) = psi(j-2) + c1 d2(j-1) + c2 d2(j-2).
TEST_F(EstimationError, ThePsiWeightsOfAnAr2CarryTheErrorOfBothCoefficientsAtTheirCorrection) {
    constexpr int n = 30, leads = 8;
    vxtest::NormalDeviates draw(1933);
    std::vector<double> y;
    double x1 = 0, x2 = 0;
    for (int t = 1; t <= 200 + n; ++t) {
        const double x = 1.2 * x1 - 0.5 * x2 + draw.next();
        x2 = x1;
        x1 = x;
        if (t > 200) y.push_back(50.0 + x);
    }
    dataSet({"SALES"}, n, 1, 1950, 1);
    values(1, y);
    vxtest::setSeriesModel(1, {{{1, 2}, {0.5, -0.2}}}, {}, {});
    MODTAB.ICONST = 1;
    MODTAB.CONST = 1.0;
    copyValuesToRaw();
    estimate();
    const std::vector<double> cov = modelCovariance();
    ASSERT_EQ(cov.size(), 9u);  // the constant, then phi1 and phi2
    const int residuals = COV.residuals;
    const std::vector<double> c = unbiasedCycle(MODTAB.COEF(1, 1), MODTAB.COEF(2, 1), residuals);
    ASSERT_GT(c[0], MODTAB.COEF(1, 1));
    const double scale = residuals / (residuals - 3.0), v11 = cov[4] * scale, v12 = cov[5] * scale,
                 v22 = cov[8] * scale;
    const ParameterError error = parameterError(SER.NOB, leads, {}, persistenceInLimits(residuals));
    ASSERT_EQ(IRETC, 0);
    std::vector<double> psi(leads, 0.0), d1(leads, 0.0), d2(leads, 0.0);
    double sum = 0;
    for (int j = 0; j < leads; ++j) {
        const auto at = [](const std::vector<double>& v, int i) { return i >= 0 ? v[static_cast<std::size_t>(i)] : 0.0; };
        const auto i = static_cast<std::size_t>(j);
        psi[i] = j == 0 ? 1.0 : c[0] * at(psi, j - 1) + c[1] * at(psi, j - 2);
        d1[i] = at(psi, j - 1) + c[0] * at(d1, j - 1) + c[1] * at(d1, j - 2);
        d2[i] = at(psi, j - 2) + c[0] * at(d2, j - 1) + c[1] * at(d2, j - 2);
        sum += d1[i] * d1[i] * v11 + 2 * d1[i] * d2[i] * v12 + d2[i] * d2[i] * v22;
        EXPECT_NEAR(error.weightVariance(j + 1), sum, 1e-4 * sum + 1e-12) << "lead " << j + 1;
    }
}

// Yearly series of an AR(1) about a mean of 10 (shocks of sd 1, started in
// the stationary distribution), the true model estimated on each and its
// band set against the next 8 values.
// 600 of 20 values, phi 0.8: beside the bias of phi, the band of leads 5 to
// 8 rests on psi weights estimated from 19 residuals: without their error
// it covered 91.6 % of the values (psi-weight limits; 91.5 % simulated),
// with it 92.1 % (92.0 %), with the mean's error at the corrected
// persistence as well 92.5 % (92.5 %), with the psi weights' error at the
// corrected persistence too 92.8 % (92.75 %); the rest is the curvature of
// phi^j in the estimate.
// 600 of 30 values, phi 0.9: the mean's share of lead h's error, s^2 (1 +
// phi + .. + phi^(h-1))^2 / n, is the larger part of a late lead's
// estimation error, and at phi's estimate, biased toward 0, it came out too
// small: the band of leads 5 to 8 covered 90.9 % of the values (90.9 %
// simulated); with the mean's error at the corrected persistence 91.75 %
// (91.75 %), with the psi weights' error there as well 92.2 % (92.2 %), the
// rest the forecasts' own pull toward the mean at the biased estimate.
TEST_F(EstimationError, TheBandOfAShortAutoregressionCarriesTheErrorOfItsPsiWeightsAndMean) {
    constexpr int leads = 8;
    const struct {
        int n;
        double phi;
        std::uint32_t seed;
        double least;
    } cases[] = {{20, 0.8, 1911, 0.927}, {30, 0.9, 1903, 0.92}};
    for (const auto& k : cases)
        for (const bool simulated : {false, true}) {
            SCOPED_TRACE(std::to_string(k.n) + " values, phi " + std::to_string(k.phi) +
                         (simulated ? ", simulated limits" : ", psi-weight limits"));
            vxtest::NormalDeviates draw(k.seed);
            const Coverage c = bandCoverage(600, 5, leads, simulated, [&] {
                std::vector<double> y;
                double x = draw.next() / std::sqrt(1 - k.phi * k.phi);
                for (int t = 1; t <= k.n + leads; ++t) {
                    y.push_back(10.0 + x);
                    x = k.phi * x + draw.next();
                }
                dataSet({"SALES"}, k.n, 1, 1950, 1);
                values(1, std::vector<double>(y.begin(), y.begin() + k.n));
                vxtest::setSeriesModel(1, {{{1}, {0.5}}}, {}, {});
                return Future{std::vector<double>(y.begin() + k.n, y.end()), 10.0};
            });
            std::fprintf(stderr, "coverage of the 95 %% band, leads 5-8: %.4f\n", c.share);
            EXPECT_GE(c.share, k.least);
            EXPECT_LE(c.share, 0.975);
        }
}

// Yearly series of an AR(2) cycle (1 - 1.5B + 0.7B^2) about a mean of 10
// (persistence 0.8, damping 0.84) and of a walk whose changes are the cycle
// (1 - B + 0.5B^2) about a drift of 0.5; shocks of sd 1, 200 values run in
// first; the true model estimated on each and its band set against the
// next 6 values, leads 3 to 6. From 20 values the cycle's estimates fall
// short by about (1 + phi1 + phi2) / 18 = 0.10 and (2 + 4 phi2) / 18 =
// -0.04, and with the plug-in psi weights the band covered 90.2 % of the
// values (psi-weight limits; 90.2 % simulated); with the coefficients
// corrected, the mean's and the psi weights' error taken there, 93.2 %
// (93.2 %). From 40 values 93.0 % (93.0 %) -> 94.3 % (94.4 %). Behind the
// difference, where the width grows with 1 / (1 - phi1 - phi2), 20 values
// covered 91.0 % (91.0 %) -> 92.7 % (92.7 %).
TEST_F(EstimationError, TheBandOfAShortAr2CycleTakesItsCoefficientsUnbiased) {
    constexpr int leads = 6;
    const struct {
        int n;
        bool differenced;
        double phi1, phi2;
        std::uint32_t seed;
        double least;
    } cases[] = {{20, false, 1.5, -0.7, 1937, 0.92}, {40, false, 1.5, -0.7, 1941, 0.935}, {20, true, 1.0, -0.5, 1931, 0.92}};
    for (const auto& k : cases)
        for (const bool simulated : {false, true}) {
            SCOPED_TRACE(std::to_string(k.n) + " values" + (k.differenced ? " behind a difference" : "") +
                         (simulated ? ", simulated limits" : ", psi-weight limits"));
            vxtest::NormalDeviates draw(k.seed);
            const Coverage c = bandCoverage(600, 3, leads, simulated, [&] {
                std::vector<double> y;
                double x1 = 0, x2 = 0, level = 100.0;
                for (int t = 1; t <= 200 + k.n + leads; ++t) {
                    const double x = k.phi1 * x1 + k.phi2 * x2 + draw.next();
                    x2 = x1;
                    x1 = x;
                    level += 0.5 + x;
                    if (t > 200) y.push_back(k.differenced ? level : 10.0 + x);
                }
                dataSet({"SALES"}, k.n, 1, 1950, 1);
                values(1, std::vector<double>(y.begin(), y.begin() + k.n));
                vxtest::setSeriesModel(1, {{{1, 2}, {0.5, -0.2}}}, {},
                                       k.differenced ? std::vector<int>{1} : std::vector<int>{});
                return Future{std::vector<double>(y.begin() + k.n, y.end()),
                              k.differenced ? y[static_cast<std::size_t>(k.n - 1)] + leads * 0.5 : 10.0};
            });
            std::fprintf(stderr, "coverage of the 95 %% band, leads 3-6: %.4f\n", c.share);
            EXPECT_GE(c.share, k.least);
            EXPECT_LE(c.share, 0.975);
        }
}


// An AR(2) about a mean of 20 values, (0.5, 0.3) simulated, whose estimate
// (0.30, 0.91) has a real root of modulus 0.90: a starting model kept as
// given reaches the forecasts so. Its psi weights grow geometrically, and
// the whole table of 10600 lags overflowed the division (status 36, no
// forecasts); the forecasts are the estimated recursion, their band widening
// with the lead, psi-weight limits and simulated ones alike.
TEST_F(EstimationError, AnExplosiveAr2EstimateIsForecastAsEstimated) {
    const std::vector<double> y = {8.140198,  9.636618,  7.746168, 11.160425, 8.098776, 9.605666, 8.038318,
                                   9.744377,  8.634526,  8.260011, 8.642273,  8.235863, 9.902519, 9.304115,
                                   9.884396,  9.746226,  10.820324, 9.948023, 10.975245, 12.767008};
    constexpr int leads = 6;
    for (const bool simulated : {false, true}) {
        SCOPED_TRACE(simulated ? "simulated limits" : "psi-weight limits");
        SetUp();
        dataSet({"SALES"}, static_cast<int>(y.size()), 1, 1950, 1);
        values(1, y);
        vxtest::setSeriesModel(1, {{{1, 2}, {0.5, -0.2}}}, {}, {});
        const Band band = estimatedBand(leads, simulated);
        ASSERT_EQ(IRETC, 0);
        const double phi1 = MODTAB.COEF(1, 1), phi2 = MODTAB.COEF(2, 1);
        ASSERT_LT(smallestModulus(factorRoots(2, &MODTAB.LAGS(1, 1), &MODTAB.COEF(1, 1))), 0.95) << phi1 << ", " << phi2;
        double x2 = y[y.size() - 2], x1 = y.back(), width = 0;
        for (int h = 1; h <= leads; ++h) {
            const auto i = static_cast<std::size_t>(h - 1);
            const double x = MODTAB.CONST + phi1 * x1 + phi2 * x2;
            x2 = x1;
            x1 = x;
            EXPECT_NEAR(forecast(h), x, 1e-8 * std::fabs(x)) << "lead " << h;
            EXPECT_LT(band.lower[i], forecast(h)) << "lead " << h;
            EXPECT_GT(band.upper[i], forecast(h)) << "lead " << h;
            EXPECT_GT(band.upper[i] - band.lower[i], width) << "lead " << h;
            width = band.upper[i] - band.lower[i];
        }
    }
}

}  // namespace
