// The reports of a run of the example: the equation lines handed back are
// those of EQUATION.TXT, RHSIDE.TXT's running total is the first forecast,
// every FITTED.CSV row adds up, and DETAILS.HTM carries the final model.
#include <gtest/gtest.h>

#include <algorithm>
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
    NO_PARAMETER_TABLE,
    SUMMARY_INCOMPLETE,
    ADJUSTED_DIFFERS
};

std::vector<std::string> fileLines(const char* name) {
    std::ifstream in(name);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

bool containsLine(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

// STAT.HTM: the title, the statistics block, the parameter table with its
// P values, and EQUATION.TXT (100 columns a line) at its end before the
// closing tags.
// MODIFIED.123: the actuals less the interventions' effects, recomputed
// from the level shifts and pulses the equation lists.
int checkSummaryAndAdjusted(const std::vector<std::string>& equation) {
    const std::vector<std::string> stat = fileLines("STAT.HTM");
    // The equation, two empty lines and the page's closing lines close the page.
    if (stat.size() < equation.size() + 5 || stat.back().rfind("</html>", 0) != 0 ||
        !containsLine(stat, " EXECUTIVE MODEL SUMMARY") || !containsLine(stat, " R Square") ||
        !containsLine(stat, "MODEL COMPONENT") || !containsLine(stat, "P       T"))
        return SUMMARY_INCOMPLETE;
    const std::size_t tail = stat.size() - 5 - equation.size();
    for (std::size_t j = 0; j < equation.size(); ++j)
        if (tamberly::text::trimRight(stat[tail + j]) != tamberly::text::trimRight(equation[j].substr(0, 100))) {
            std::fprintf(stderr, "summary line %zu: [%s] [%s]\n", j + 1, stat[tail + j].c_str(), equation[j].c_str());
            return SUMMARY_INCOMPLETE;
        }
    // The effects from the equation's labelled terms (coefficients to the
    // digits printed, five significant ones: each known to half its last
    // place): a level shift from its period on, a pulse at its period;
    // seasonal pulses stay in the adjusted series. Observations count from
    // the first the final model was fitted on (the constancy stage may have
    // trimmed the data to a recent regime).
    const int n = tamberly::SER.NOB, year0 = tamberly::SER.IYEAR0, period0 = tamberly::SER.IPER0;
    std::vector<double> effect(static_cast<std::size_t>(n) + 1, 0.0), rounding(effect);
    for (const std::string& l : equation) {
        const bool level = l.find(":LEVEL SHIFT") != std::string::npos, pulse = l.find(":PULSE ") != std::string::npos;
        if (!level && !pulse) continue;
        const std::size_t open = l.rfind("[(");  // the coefficient, after any differencing factor
        const std::string sign = l.substr(open + 2, 1);
        const std::size_t from = l.find_first_of("0123456789.", open + 3);
        const std::string number = l.substr(from, l.find_first_not_of("0123456789.", from) - from);
        const std::size_t point = number.find('.');
        const double w = std::stod(number) * (sign == "-" ? -1 : 1);
        const double half = 0.5 * std::pow(10.0, -static_cast<double>(point == std::string::npos ? 0 : number.size() - point - 1));
        const std::size_t slash = l.rfind('/');
        const int t = (std::stoi(l.substr(slash - 4, 4)) - year0) * 12 + std::stoi(l.substr(slash + 1)) - period0 + 1;
        for (int u = std::max(t, 1); u <= (level ? n : t); ++u) {
            effect[static_cast<std::size_t>(u)] += w;
            rounding[static_cast<std::size_t>(u)] += half;
        }
    }
    const std::vector<std::string> values = fileLines("MODIFIED.123");
    const std::vector<std::string> csv = fileLines("FITTED.CSV");
    // A model without pulses or level shifts has nothing to adjust, and no adjusted file.
    const bool noEffect = std::all_of(effect.begin(), effect.end(), [](double v) { return v == 0.0; });
    if (noEffect && values.empty()) return GOOD;
    if (values.size() != 2 * static_cast<std::size_t>(n) || csv.size() != static_cast<std::size_t>(n) + 1) return ADJUSTED_DIFFERS;
    for (std::size_t t = 1; t <= static_cast<std::size_t>(n); ++t) {
        const double adjusted = std::stod(values[t - 1]), adjustment = std::stod(values[static_cast<std::size_t>(n) + t - 1]);
        const double actual = std::stod(csv[t].substr(35, 25));
        const double tolerance = 1e-3 + rounding[t];
        if (std::fabs(adjusted - (actual - effect[t])) > tolerance || std::fabs(adjustment + effect[t]) > tolerance) {
            std::fprintf(stderr, "adjusted %zu: %.6f actual %.6f effect %.6f\n", t, adjusted, actual, effect[t]);
            return ADJUSTED_DIFFERS;
        }
    }
    return GOOD;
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
    // The passengers are whole numbers, so is the forecast: the breakdown
    // adds up to it before it is rounded.
    if (std::floor(net + 0.5) != call.forecasts[0]) {
        std::fprintf(stderr, "breakdown %.10g forecast %.10g\n", net, call.forecasts[0]);
        return BREAKDOWN_DIFFERS;
    }
    // One line per observation the final model was fitted on (the constancy
    // stage may have trimmed the data to a recent regime).
    const std::vector<std::string> csv = fileLines("FITTED.CSV");
    if (csv.size() != static_cast<std::size_t>(tamberly::SER.NOB) + 1) return FIT_DOES_NOT_ADD_UP;
    // The start-up values of the differencing come first and have no fit.
    std::size_t first = 1;
    while (first < csv.size() && tamberly::text::trim(csv[first].substr(65, 25)).empty()) ++first;
    for (std::size_t i = first; i < csv.size(); ++i) {
        const double a = std::stod(csv[i].substr(35, 25)), f = std::stod(csv[i].substr(65, 25)),
                     e = std::stod(csv[i].substr(95, 25));
        if (std::fabs(f + e - a) > 1e-8 * std::fabs(a)) return FIT_DOES_NOT_ADD_UP;
    }
    int tables = 0;
    for (const std::string& l : fileLines("DETAILS.HTM")) tables += l.find("MODEL COMPONENT") != std::string::npos;
    if (tables == 0) return NO_PARAMETER_TABLE;
    return checkSummaryAndAdjusted(equation);
}

TEST(WholeRunReports, TheExamplesReportsAgreeWithItsResults) {
    vxtest::RunFolder folder;
    // The variance stage off, and the power test with it: the raised month's
    // growing swing would take the log, and these reports are a levels run's.
    vxtest::writeRulesWithout({"DISCRETE CHANGE TEST FOR VARIANCE"});
    const int verdict = vxtest::inChild([] {
        vxtools::ProblemSetFile file = vxtools::readProblemSetFile(VX_EXAMPLES "/AIRLINE.ASC");
        file.set.history.back()[99] += 150;  // an intervention, for the breakdown of the right side
        vxtools::EngineCall call(file.set, std::filesystem::current_path().string());
        if (call.run(&vxtest::engineEntry, 2) != tamberly::RC_OK) return int{NOT_GREEN};
        return checkReports(call);
    });
    EXPECT_EQ(verdict, GOOD);
}

}  // namespace
