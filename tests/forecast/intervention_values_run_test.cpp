// A run of a simulated series with a pulse at observation 20 and a level
// shift from observation 40: the intervention values handed back are
// INTRVENT.HTM's list, and the list, the management summary and the
// equation table date each intervention at its observation.
#include <gtest/gtest.h>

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

}  // namespace
