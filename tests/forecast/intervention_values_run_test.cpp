// A run of a simulated series with a pulse at observation 20 and a level
// shift from observation 40: the intervention values handed back are
// INTRVENT.HTM's list, and the list, the management summary and the
// equation table date each intervention at its observation.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/core/text.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"
#include "tools/engine_call.h"
#include "tools/problem_set_file.h"

namespace {

enum Verdict : int { GOOD, NOT_GREEN, NO_LIST, VALUES_DIFFER, NOT_FOUND, DATES_DIFFER };

std::vector<std::string> fileLines(const char* name) {
    std::ifstream in(name);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

double field(const std::string& line, std::size_t col, std::size_t width) {
    return std::atof(line.substr(col - 1, width).c_str());
}

// "2011/  8" of observation obs of a monthly series from 2010/1.
std::string monthOf(int obs, const char* layout) {
    char text[16];
    std::snprintf(text, sizeof text, layout, 2010 + (obs - 1) / 12, (obs - 1) % 12 + 1);
    return text;
}

bool mentions(const std::vector<std::string>& lines, const std::string& start, const std::string& what) {
    for (const std::string& l : lines)
        if (l.rfind(start, 0) == 0 && l.find(what) != std::string::npos) return true;
    return false;
}

int checkList(const vxtools::EngineCall& call) {
    // The page's entries: its lines of the series "I~".
    std::vector<std::string> list;
    for (const std::string& l : fileLines("INTRVENT.HTM"))
        if (l.rfind("I~", 0) == 0) list.push_back(l);
    if (list.empty()) return NO_LIST;
    if (call.counts[3] != static_cast<int>(5 * list.size())) return VALUES_DIFFER;
    bool pulse = false, level = false;
    const std::vector<std::string> verbal = fileLines("VERBAL.TXT"), equation = fileLines("EQUATION.CSV");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string& l = list[i];
        const double kind = l[2] == 'P' ? 1 : l[2] == 'L' ? 2 : l[2] == 'S' ? 3 : 4;
        const int obs = std::atoi(l.substr(3, 5).c_str());
        const double want[5] = {kind, static_cast<double>(obs), field(l, 25, 4), field(l, 30, 3), field(l, 66, 18)};
        for (int j = 0; j < 5; ++j)
            if (call.interventions[5 * i + static_cast<std::size_t>(j)] != want[j]) {
                std::fprintf(stderr, "entry %zu value %d: %g, list %g\n", i + 1, j + 1,
                             call.interventions[5 * i + static_cast<std::size_t>(j)], want[j]);
                return VALUES_DIFFER;
            }
        if (l.substr(24, 8) != monthOf(obs, "%4d/%3d")) return DATES_DIFFER;
        if (!mentions(equation, "  INPUT SERIES X", l.substr(0, 8) + " " + monthOf(obs, "%4d/%3d"))) return DATES_DIFFER;
        if (l[2] == 'P' && !mentions(verbal, " An unusually", "detected at " + monthOf(obs, "%04d/%2d"))) return DATES_DIFFER;
        if (l[2] == 'L' && !mentions(verbal, " This implies that there is a level shift", monthOf(obs, "%4d/%4d")))
            return DATES_DIFFER;
        pulse = pulse || l.rfind("I~P00020", 0) == 0;
        level = level || l.rfind("I~L00040", 0) == 0;
    }
    return pulse && level ? GOOD : NOT_FOUND;
}

TEST(InterventionValuesRun, TheValuesHandedBackAreTheListAndItsDatesAreTheObservations) {
    vxtest::RunFolder folder;
    const int verdict = vxtest::inChild([] {
        const vxtools::ProblemSetFile file =
            vxtools::readProblemSetFile(vxtest::fixture("forecast/simsales_two_interventions.asc"));
        vxtools::EngineCall call(file.set, std::filesystem::current_path().string());
        if (call.run(&vxtest::engineEntry, 4) != tamberly::RC_OK) return int{NOT_GREEN};
        return checkList(call);
    });
    EXPECT_EQ(verdict, GOOD);
}

// The example with one month raised far above its neighbours (its log
// model keeps no intervention of its own), and the same with three leading
// zeros that the run drops: the list, the values handed back and the
// equation date each intervention where its observation, counted from the
// start as handed in, lies.
std::string exampleDates(int zeros) {
    vxtools::ProblemSetFile file = vxtools::readProblemSetFile(VX_EXAMPLES "/AIRLINE.ASC");
    problemset::ProblemSet& set = file.set;
    std::vector<double>& output = set.history.back();
    output[99] += 150;
    output.insert(output.begin(), static_cast<std::size_t>(zeros), 0.0);
    set.dataProp(5) = static_cast<std::int16_t>(set.dataProp(5) + zeros);
    set.dataProp(4) = static_cast<std::int16_t>(set.dataProp(4) - zeros);
    while (set.dataProp(4) < 1) {
        set.dataProp(4) = static_cast<std::int16_t>(set.dataProp(4) + 12);
        set.dataProp(3) = static_cast<std::int16_t>(set.dataProp(3) - 1);
    }
    vxtools::EngineCall call(set, std::filesystem::current_path().string());
    if (call.run(&vxtest::engineEntry, 4) != tamberly::RC_OK) return "not green";
    std::vector<std::string> list;
    for (const std::string& l : fileLines("INTRVENT.HTM"))
        if (l.rfind("I~", 0) == 0) list.push_back(l);
    if (list.empty()) return "no interventions";
    const std::vector<std::string> equation = fileLines("EQUATION.TXT");
    std::string dates;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string date = list[i].substr(24, 8);
        // I~?nnnnn: the observation after the dropped zeros, 1949/1 the first.
        const int observation = std::stoi(list[i].substr(3, 5));
        char expected[16], handed[16];
        std::snprintf(expected, sizeof expected, "%4d/%3d", 1949 + (observation - 1) / 12, 1 + (observation - 1) % 12);
        std::snprintf(handed, sizeof handed, "%4d/%3d", static_cast<int>(call.interventions[5 * i + 2]),
                      static_cast<int>(call.interventions[5 * i + 3]));
        if (date != expected) return "list dates " + date + " for observation " + std::to_string(observation);
        if (date != handed) return "values differ from the list";
        // The input's line is indented under the left side, whatever it is.
        const std::string input = "+[X" + std::to_string(i + 1) + "(T)]";
        const bool inEquation = std::any_of(equation.begin(), equation.end(), [&](const std::string& l) {
            const std::size_t at = l.find_first_not_of(' ');
            return at != std::string::npos && l.compare(at, input.size(), input) == 0 && l.find(date) != std::string::npos;
        });
        if (!inEquation)
            return "equation differs from the list";
        dates += date + ";";
    }
    if (zeros > 0 && !mentions(fileLines("DETAILS.HTM"), "   " + std::to_string(zeros) + " VALUES HAVE BEEN LOST",
                               "DUE TO STARTING ZEROES"))
        return "no LOST line";
    return dates;
}

TEST(InterventionValuesRun, TheExamplesDatesHoldAfterDroppedZeros) {
    vxtest::RunFolder folder;
    const std::string plain = vxtest::reportFromChild([] { return exampleDates(0); });
    EXPECT_EQ(plain.find(';'), 8u) << plain;
    vxtest::RunFolder other;
    EXPECT_EQ(vxtest::reportFromChild([] { return exampleDates(3); }), plain);
}

// With INTRVENT.ZMT the run keeps the list under the series' stem as well.
TEST(InterventionValuesRun, TheListIsKeptUnderTheStemWithTheTrigger) {
    vxtest::RunFolder folder;
    vxtest::writeFile("INTRVENT.ZMT", "");
    const std::string kept = vxtest::reportFromChild([] {
        vxtools::ProblemSetFile file = vxtools::readProblemSetFile(VX_EXAMPLES "/AIRLINE.ASC");
        file.set.history.back()[99] += 150;  // an intervention to list
        vxtools::EngineCall call(file.set, std::filesystem::current_path().string());
        if (call.run(&vxtest::engineEntry, 4) != tamberly::RC_OK) return std::string("not green");
        const std::vector<std::string> list = fileLines("INTRVENT.HTM");
        if (list.empty()) return std::string("no list");
        return std::string(fileLines("AIRLINE.INT") == list ? "kept" : "not kept");
    });
    EXPECT_EQ(kept, "kept");
}

// The variance stage off, and the power test with it, before every run of
// these tests (a pass deletes the rules): the raised month's growing swing
// would take the log, and these reports are a levels run's.
void levelsRules() { vxtest::writeRulesWithout({"DISCRETE CHANGE TEST FOR VARIANCE"}); }

// With MODELNOP.ZMT the detected pulses leave the data set after the
// executive summary and the set is exported without them: the example with
// one month raised far above its neighbours gets a pulse there (I~P00100
// without the trigger), which the export leaves out while it keeps the
// output and any other intervention.
TEST(InterventionValuesRun, ThePulseFreeSetIsExportedWithTheTrigger) {
    vxtest::RunFolder folder;
    // Without the trigger the raised month is a pulse of the model.
    const std::string model = vxtest::reportFromChild([] {
        levelsRules();
        vxtools::ProblemSetFile file = vxtools::readProblemSetFile(VX_EXAMPLES "/AIRLINE.ASC");
        file.set.history.back()[99] += 150;
        vxtools::EngineCall call(file.set, std::filesystem::current_path().string());
        if (call.run(&vxtest::engineEntry, 4) != tamberly::RC_OK) return std::string("not green");
        return std::string(call.modelLines.find("P00100") != std::string::npos ? "pulse" : "no pulse");
    });
    EXPECT_EQ(model, "pulse");
    vxtest::writeFile("MODELNOP.ZMT", "");
    const std::string exported = vxtest::reportFromChild([] {
        levelsRules();
        vxtools::ProblemSetFile file = vxtools::readProblemSetFile(VX_EXAMPLES "/AIRLINE.ASC");
        file.set.history.back()[99] += 150;
        vxtools::EngineCall call(file.set, std::filesystem::current_path().string());
        if (call.run(&vxtest::engineEntry, 4) != tamberly::RC_OK) return std::string("not green");
        const std::vector<std::string> set = fileLines("NOPULSE.ASC");
        if (set.size() < 12) return std::string("no export");
        const auto field = [](std::string l) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            l = tamberly::text::trimRight(l);
            return l.substr(std::min(l.size(), l.find_first_not_of(' ')));
        };
        const int count = std::stoi(field(set[3]));
        std::string names;
        for (int k = 0; k < count && 11 + k < static_cast<int>(set.size()); ++k) names += field(set[11 + k]) + ";";
        return names;
    });
    EXPECT_EQ(exported.find("P00100"), std::string::npos) << exported;
    EXPECT_NE(exported.find("AIRLINE;"), std::string::npos) << exported;
}

// With ROBUST.ZMT the model is estimated once more without its detected
// interventions into ROBUST.TXT, and the run's model and forecasts come back
// as they were without the trigger.
TEST(InterventionValuesRun, TheRobustEstimateLeavesTheRunsModelAndForecasts) {
    vxtest::RunFolder folder;
    const auto run = [] {
        return vxtest::reportFromChild([] {
            levelsRules();
            vxtools::ProblemSetFile file = vxtools::readProblemSetFile(VX_EXAMPLES "/AIRLINE.ASC");
            file.set.history.back()[99] += 150;
            vxtools::EngineCall call(file.set, std::filesystem::current_path().string());
            if (call.run(&vxtest::engineEntry, 4) != tamberly::RC_OK) return std::string("not green");
            std::string out = call.modelLines.find("P00100") != std::string::npos ? "pulse;" : "no pulse;";
            for (int h = 0; h < 12; ++h) out += std::to_string(call.forecasts[static_cast<std::size_t>(h)]) + ";";
            return out;
        });
    };
    const std::string plain = run();
    ASSERT_EQ(plain.rfind("pulse;", 0), 0u) << plain;
    ASSERT_FALSE(std::filesystem::exists("ROBUST.TXT"));
    vxtest::writeFile("ROBUST.ZMT", "");
    EXPECT_EQ(run(), plain);
    ASSERT_TRUE(std::filesystem::exists("ROBUST.TXT"));
    EXPECT_GT(std::filesystem::file_size("ROBUST.TXT"), 0u);
    // With every report on, the end of the robust estimate is noted.
    const std::string finished = "***FINISHED ESTIMATION WITHOUT PULSES";
    EXPECT_EQ((vxtest::readFile("DETAILS.HTM") + vxtest::readFile("ROBUST.TXT")).find(finished), std::string::npos);
    vxtest::writeFile("SNOOP.ZMT", "");
    EXPECT_EQ(run(), plain);
    EXPECT_NE((vxtest::readFile("DETAILS.HTM") + vxtest::readFile("ROBUST.TXT")).find(finished), std::string::npos);
}

}  // namespace
