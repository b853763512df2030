// A whole run of the engine entry on the example problem set: the forecasts
// it hands back with their limits, and the light model its files carry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/control/retcode.h"
#include "tests/entry/entry_harness.h"
#include "tests/forecast/fore_fixture.h"
#include "tests/support/driver_run.h"
#include "tools/problem_set_file.h"
#include "tools/simulated_sets.h"

namespace {

using namespace tamberly;

// A light-model forecast on the series' own scale.
double untransformed(double v, double lambda) {
    if (std::fabs(lambda - 1.0) < 1e-4) return v;
    return std::fabs(lambda) < 1e-4 ? std::exp(v) : std::pow(v, 1.0 / lambda);
}

// Codes the child exits with.
enum Verdict : int {
    GOOD = 0,
    UNREADABLE = 10,
    NOT_GREEN,
    WRONG_COUNT,
    NO_LIMITS,
    LIGHT_DIFFERS,
    WRONG_LEVEL,
    LIMITS_DIFFER,
    NO_CSV
};

// The lower and upper limits of the forecast CSV file in the run folder
// (the one whose header starts with the date), by lead.
bool csvLimits(std::vector<double>& lower, std::vector<double>& upper) {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path())) {
        if (entry.path().extension() != ".CSV") continue;
        std::ifstream in(entry.path());
        std::string line;
        if (!std::getline(in, line) || line.rfind("\"DATE\"", 0) != 0) continue;
        while (std::getline(in, line)) {
            std::vector<std::string> fields;
            std::stringstream items(line);
            for (std::string f; std::getline(items, f, ',');)
                fields.push_back(f.size() >= 2 ? f.substr(1, f.size() - 2) : f);
            if (fields.size() < 4) return false;
            lower.push_back(std::stod(fields[2]));
            upper.push_back(std::stod(fields[3]));
        }
        return true;
    }
    return false;
}

// Records of a limit file, per lead: the numbers of each of its lines
// (REGLIM.TXT: lead, lower, upper, forecast), or six lines at a time
// (SIPLIM.TXT: lower, upper, median, forecast, minimum, maximum).
std::vector<std::vector<double>> limitRecords(const char* name, int perLead, int nf) {
    std::ifstream in(name);
    std::vector<std::vector<double>> records;
    std::vector<double> row;
    for (double v; records.size() < static_cast<std::size_t>(nf) && in >> v;) {
        row.push_back(v);
        if (static_cast<int>(row.size()) == perLead) {
            records.push_back(row);
            row.clear();
        }
    }
    return records;
}

// The limits handed back in argument 13 after the forecasts: around them,
// the same values in the forecast CSV file. The psi-weight limits
// (REGLIM.TXT, on the model's scale) widen with the lead, the light
// model's standard errors giving them the same critical value at every
// lead. When the run simulated its limits, those of argument 13 are the
// simulated ones of SIPLIM.TXT.
int limitsVerdict(const double* arg, int nf, const lightmodel::Model& m) {
    const auto at = [&](int block, int h) { return arg[static_cast<std::size_t>(block * nf + h - 1)]; };
    const bool simulated = std::filesystem::exists("SIPLIM.TXT");
    const std::vector<std::vector<double>> psi = limitRecords("REGLIM.TXT", 4, nf);
    const std::vector<std::vector<double>> sim = limitRecords("SIPLIM.TXT", 6, nf);
    if (static_cast<int>(psi.size()) != nf || (simulated && static_cast<int>(sim.size()) != nf)) return NO_LIMITS;
    const bool logs = std::fabs(m.LAMBDA) < 1e-4;
    double z = 0;
    for (int h = 1; h <= nf; ++h) {
        const double fc = at(0, h), low = at(1, h), upp = at(2, h);
        if (!(low < fc && fc < upp)) return LIMITS_DIFFER;
        const std::vector<double>& p = psi[static_cast<std::size_t>(h - 1)];
        // The band may narrow from one lead to the next where an estimate's
        // error weighs on one month (the pulse's March), never below lead 1's.
        if (h > 1 && !(p[2] - p[1] > psi[0][2] - psi[0][1])) return LIMITS_DIFFER;
        const double se = m.stdError[static_cast<std::size_t>(h - 1)];
        const double zu = (p[2] - p[3]) / se, zl = (p[3] - p[1]) / se;
        if (h == 1) z = zu;
        if (std::fabs(zu / z - 1.0) > 1e-6 || std::fabs(zl / z - 1.0) > 1e-6) {
            std::fprintf(stderr, "lead %d: critical values %.10g %.10g, lead 1 %.10g\n", h, zu, zl, z);
            return LIMITS_DIFFER;
        }
        // Without simulation argument 13 carries the psi-weight limits.
        // Whole-number forecasts take whole-number limits, the log's back-transformed ones included.
        const auto handed = [&](double v) { return m.integerForecasts && logs ? std::floor(v + 0.5) : v; };
        const double expLow = simulated ? sim[static_cast<std::size_t>(h - 1)][0] : handed(logs ? std::exp(p[1]) : p[1]);
        const double expUpp = simulated ? sim[static_cast<std::size_t>(h - 1)][1] : handed(logs ? std::exp(p[2]) : p[2]);
        if (std::fabs(low / expLow - 1.0) > 1e-9 || std::fabs(upp / expUpp - 1.0) > 1e-9) {
            std::fprintf(stderr, "lead %d: limits %.10g %.10g, expected %.10g %.10g\n", h, low, upp, expLow, expUpp);
            return LIMITS_DIFFER;
        }
    }
    std::vector<double> lower, upper;
    if (!csvLimits(lower, upper) || static_cast<int>(lower.size()) != nf) return NO_CSV;
    for (int h = 1; h <= nf; ++h)
        if (std::fabs(lower[static_cast<std::size_t>(h - 1)] / at(1, h) - 1.0) > 1e-9 ||
            std::fabs(upper[static_cast<std::size_t>(h - 1)] / at(2, h) - 1.0) > 1e-9)
            return LIMITS_DIFFER;
    return GOOD;
}

TEST(WholeRun, TheExampleForecasts18MonthsAndItsLightModelReproducesThem) {
    vxtest::RunFolder folder;
    const int verdict = vxtest::inChild([] {
        const vxtools::ProblemSetFile file = vxtools::readProblemSetFile(VX_EXAMPLES "/AIRLINE.ASC");
        if (!file.refusal.empty() || !file.notices.empty()) return int{UNREADABLE};
        vxtools::EngineCall call(file.set, std::filesystem::current_path().string());
        // The workbench mode keeps the light-model files in the run folder.
        if (call.run(&vxtest::engineEntry, 2) != RC_OK) return int{NOT_GREEN};
        const int nf = call.counts[0];
        if (nf != 18) return int{WRONG_COUNT};
        if (call.counts[7] < 3 * nf) return int{NO_LIMITS};
        const lightmodel::Model m = vxtest::readLightModel();
        const std::vector<double> light = vxtest::lightForecasts(m);
        if (static_cast<int>(light.size()) != nf) return int{LIGHT_DIFFERS};
        // 1961 on the passengers' own scale, with the summer peak: a run that
        // lost the output series to another column forecasts nothing like it.
        const auto forecast = [&](int h) { return call.forecasts[static_cast<std::size_t>(h - 1)]; };
        for (int h = 1; h <= nf; ++h)
            if (!(forecast(h) > 350.0 && forecast(h) < 800.0)) return int{WRONG_LEVEL};
        if (!(forecast(7) > forecast(11))) return int{WRONG_LEVEL};
        for (int h = 0; h < nf; ++h) {
            const double engine = call.forecasts[static_cast<std::size_t>(h)];
            // The passengers are whole numbers: so are both forecasts.
            if (!m.integerForecasts) return int{LIGHT_DIFFERS};
            const double lite = std::floor(untransformed(light[static_cast<std::size_t>(h)], m.LAMBDA) + 0.5);
            if (std::fabs(lite / engine - 1.0) > 1e-9) {
                std::fprintf(stderr, "lead %d: light %.15g engine %.15g\n", h + 1, lite, engine);
                return int{LIGHT_DIFFERS};
            }
        }
        // The run folder had no ZMT2SIP.ZMT: it gets the defaults, 1,000
        // simulated paths with future pulse events at the detected rate
        // (without them the limits of a series with detected pulses leave out
        // the pulses' share of the forecast error).
        std::ifstream simulation("ZMT2SIP.ZMT");
        int paths = 0, pulses = 0;
        if (!(simulation >> paths >> pulses) || paths != 1000 || pulses != 1) return int{NO_LIMITS};
        return limitsVerdict(call.forecasts.data(), nf, m);
    });
    EXPECT_EQ(verdict, GOOD);
}

// A causal model with three inputs and the default rules runs to its end
// (the checks once kept asking for re-estimation passes forever), and its
// forecasts follow the inputs' supplied future values.
TEST(WholeRun, ThreeInputsWithTheDefaultRulesForecast) {
    vxtest::RunFolder folder;
    const int verdict = vxtest::inChild([] {
        alarm(120);  // a hang fails the test instead of the suite
        const problemset::ProblemSet set = vxtools::threeInputSales(12);
        vxtools::EngineCall call(set, std::filesystem::current_path().string());
        if (call.run(&vxtest::engineEntry, 4) != RC_OK) return int{NOT_GREEN};
        if (call.counts[0] != 12) return int{WRONG_COUNT};
        const std::size_t horizon = 12;
        for (std::size_t h = 0; h < horizon; ++h) {
            const auto future = [&](std::size_t input) { return set.future[input][h]; };
            const double systematic = 20.0 + 0.5 * future(0) + 0.3 * future(1) - 0.2 * future(2);
            const double engine = call.forecasts[h];
            if (!(std::fabs(engine - systematic) < 8.0)) {
                std::fprintf(stderr, "lead %zu: engine %.6g systematic %.6g\n", h + 1, engine, systematic);
                return int{WRONG_LEVEL};
            }
        }
        return int{GOOD};
    });
    EXPECT_EQ(verdict, GOOD);
}

// The driver prints the 18 forecasts with their limits and the final status.
TEST(WholeRun, VxrunPrintsTheExamplesForecasts) {
    vxtest::RunFolder folder;
    const vxtest::DriverOutput run =
        vxtest::runDriver(std::string(VX_EXAMPLES) + "/AIRLINE.ASC --folder " + folder.path() + "/run");
    const std::vector<std::string>& lines = run.lines;
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_GE(lines.size(), 21u);
    EXPECT_EQ(lines[1], "forecasts:\n");
    EXPECT_EQ(lines[2].find("period"), 2u);
    for (int h = 1; h <= 18; ++h) {
        std::istringstream row(lines[static_cast<std::size_t>(2 + h)]);
        int period = 0;
        double forecast = 0, lower = 0, upper = 0;
        row >> period >> forecast >> lower >> upper;
        EXPECT_TRUE(row && period == h && lower < forecast && forecast < upper) << lines[2 + h];
    }
    EXPECT_EQ(lines[21], "files written:\n");
    EXPECT_EQ(lines.back(), "status 0: VELTRIX FINISHED CLEAN AND GREEN !\n");
}

}  // namespace
