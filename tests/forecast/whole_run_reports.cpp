// The reports of a run of the example: the equation lines handed back are
// those of EQUATION.TXT, RHSIDE.TXT's running total is the first forecast,
// every FITTED.CSV row adds up, and DETAILS.HTM carries the final model.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/core/text.h"
#include "engine/data/series_table.h"
#include "engine/entry/capacity.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"
#include "tools/engine_call.h"
#include "tools/problem_set_file.h"

namespace {

enum Verdict : int {
    GOOD,
    NOT_GREEN,
    EQUATION_DIFFERS,
    NO_BREAKDOWN,
    BREAKDOWN_DIFFERS,
    FIT_DOES_NOT_ADD_UP,
    NO_PARAMETER_TABLE
};

std::vector<std::string> fileLines(const char* name) {
    std::ifstream in(name);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

int checkReports(const vxtools::EngineCall& call) {
    const std::vector<std::string> equation = fileLines("EQUATION.TXT");
    if (equation.empty() || call.counts[2] != static_cast<int>(equation.size())) return EQUATION_DIFFERS;
    for (std::size_t j = 0; j < equation.size(); ++j) {
        const std::string handed = call.equationLines.substr(j * VX_EQUATION_LINE_LEN, VX_EQUATION_LINE_LEN - 1);
        if (tamberly::text::trimRight(handed) != tamberly::text::trimRight(equation[j].substr(0, VX_EQUATION_LINE_LEN - 1))) {
            std::fprintf(stderr, "line %zu: [%s] [%s]\n", j + 1, handed.c_str(), equation[j].c_str());
            return EQUATION_DIFFERS;
        }
    }
    double net = NAN;
    for (const std::string& l : fileLines("RHSIDE.TXT"))
        if (l.find("NET PREDICTION FOR Y(") != std::string::npos) net = std::stod(l.substr(80, 20));
    if (std::isnan(net)) return NO_BREAKDOWN;
    if (std::fabs(net - call.forecasts[0]) > 1e-6 * std::fabs(call.forecasts[0])) {
        std::fprintf(stderr, "breakdown %.10g forecast %.10g\n", net, call.forecasts[0]);
        return BREAKDOWN_DIFFERS;
    }
    // One line per observation the final model was fitted on (the constancy
    // stage may have trimmed the data to a recent regime).
    const std::vector<std::string> csv = fileLines("FITTED.CSV");
    if (csv.size() != static_cast<std::size_t>(tamberly::SER.NOB) + 1) return FIT_DOES_NOT_ADD_UP;
    for (std::size_t i = 1; i < csv.size(); ++i) {
        const double a = std::stod(csv[i].substr(35, 25)), f = std::stod(csv[i].substr(65, 25)),
                     e = std::stod(csv[i].substr(95, 25));
        if (std::fabs(f + e - a) > 1e-8 * std::fabs(a)) return FIT_DOES_NOT_ADD_UP;
    }
    int tables = 0;
    for (const std::string& l : fileLines("DETAILS.HTM")) tables += l.find("MODEL COMPONENT") != std::string::npos;
    return tables > 0 ? GOOD : NO_PARAMETER_TABLE;
}

TEST(WholeRunReports, TheExamplesReportsAgreeWithItsResults) {
    vxtest::RunFolder folder;
    const int verdict = vxtest::inChild([] {
        const vxtools::ProblemSetFile file = vxtools::readProblemSetFile(VX_EXAMPLES "/AIRLINE.ASC");
        vxtools::EngineCall call(file.set, std::filesystem::current_path().string());
        if (call.run(&vxtest::engineEntry, 2) != tamberly::RC_OK) return int{NOT_GREEN};
        return checkReports(call);
    });
    EXPECT_EQ(verdict, GOOD);
}

}  // namespace
