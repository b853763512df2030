// The example series in other units, from about 1e-6 to about 1e15: the run
// is clean, hands back forecasts on the series' own level, and every result
// file holds its numbers (no field of asterisks; the forecast table and the
// forecast CSV read back to the forecasts handed back).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/core/format.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"
#include "tools/problem_set_file.h"

namespace {

namespace fs = std::filesystem;
using namespace tamberly;

enum Verdict : int {
    GOOD = 0, UNREADABLE = 10, NOT_GREEN, WRONG_COUNT, WRONG_LEVEL, ASTERISKS, TABLE_DIFFERS, CSV_DIFFERS
};

bool sameValue(double a, double b) { return std::fabs(a - b) <= 1e-12 * std::fabs(b); }

// A result file with a run of asterisks as wide as a number field.
bool anyAsterisks() {
    for (const auto& entry : fs::directory_iterator(fs::current_path()))
        for (const std::string& line : vxtest::readLines(entry.path().string()))
            if (line.find("**********") != std::string::npos) {
                std::fprintf(stderr, "%s: %s\n", entry.path().filename().c_str(), line.c_str());
                return true;
            }
    return false;
}

// The forecast column of VX50PRO.123 read as the hand-back reads it.
bool tableMatches(const double* forecasts, int nf) {
    const std::vector<std::string> lines = vxtest::readLines("VX50PRO.123");
    if (static_cast<int>(lines.size()) < nf + 1) return false;
    for (int h = 1; h <= nf; ++h) {
        double value[3] = {};
        if (fmt::read("(9X,3F25.10)", lines[static_cast<std::size_t>(h)], {&value[0], &value[1], &value[2]}) !=
                fmt::ReadStatus::Ok ||
            !sameValue(value[0], forecasts[static_cast<std::size_t>(h - 1)]))
            return false;
    }
    return true;
}

// The second quoted field of each value line of the forecast CSV.
bool csvMatches(const double* forecasts, int nf) {
    const std::vector<std::string> lines = vxtest::readLines("AIRLINE.CSV");
    if (static_cast<int>(lines.size()) < nf + 1) return false;
    for (int h = 1; h <= nf; ++h) {
        const std::string& line = lines[static_cast<std::size_t>(h)];
        const std::size_t open = line.find(",\"");
        if (open == std::string::npos) return false;
        char* end = nullptr;
        const double value = std::strtod(line.c_str() + open + 2, &end);
        if (end == nullptr || *end != '"' || !sameValue(value, forecasts[static_cast<std::size_t>(h - 1)])) return false;
    }
    return true;
}

class Magnitude : public ::testing::TestWithParam<double> {};

TEST_P(Magnitude, ForecastsAndResultFilesHoldTheValues) {
    const double scale = GetParam();
    vxtest::RunFolder folder;
    const int verdict = vxtest::inChild([scale] {
        vxtools::ProblemSet set;
        std::string error;
        if (!vxtools::readProblemSet(VX_EXAMPLES "/AIRLINE.ASC", set, error)) return int{UNREADABLE};
        for (double& v : set.historical) v *= scale;
        vxtools::EngineCall call(set, fs::current_path().string());
        if (call.run(&vxtest::engineEntry, 4) != RC_OK) return int{NOT_GREEN};
        const int nf = call.counts[0];
        if (nf != 18) return int{WRONG_COUNT};
        // 1961 on the series' own scale, as the whole-run check of the example.
        for (int h = 0; h < nf; ++h) {
            const double f = call.forecasts[static_cast<std::size_t>(h)] / scale;
            if (!(f > 350.0 && f < 800.0)) {
                std::fprintf(stderr, "lead %d: %.17g\n", h + 1, call.forecasts[static_cast<std::size_t>(h)]);
                return int{WRONG_LEVEL};
            }
        }
        if (anyAsterisks()) return int{ASTERISKS};
        if (!tableMatches(call.forecasts.data(), nf)) return int{TABLE_DIFFERS};
        if (!csvMatches(call.forecasts.data(), nf)) return int{CSV_DIFFERS};
        return int{GOOD};
    });
    EXPECT_EQ(verdict, GOOD) << "values times " << scale;
}

std::string scaleName(const ::testing::TestParamInfo<double>& info) {
    const long power = std::lround(std::log10(info.param));
    return (power < 0 ? "Times1eMinus" : "Times1e") + std::to_string(std::labs(power));
}

// Values from about 1e-6 (the passengers times 1e-8) to about 1e15.
INSTANTIATE_TEST_SUITE_P(Scales, Magnitude, ::testing::Values(1e-8, 1e-6, 1e-4, 1.0, 1e6, 1e10, 1e12, 1e13), scaleName);

}  // namespace
