// Three runs in one folder, each holding back its last six observations:
// SUMMAPE.CSV keeps every run's line under one header, and MAPE.DAT is
// its copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/core/text.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"
#include "tools/engine_call.h"

namespace {

constexpr int kHeld = 6;

std::vector<std::string> fileLines(const char* name) {
    std::ifstream in(name);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// A small monthly series with its last six observations retained, named `name`.
vxtools::ProblemSet heldBack(const std::string& name) {
    vxtools::ProblemSet set = vxtest::monthlySeries(42, kHeld);
    const int nob = set.dataProperties[4] - kHeld;
    set.retained.assign(set.historical.begin() + nob, set.historical.begin() + nob + kHeld);
    set.historical.resize(static_cast<std::size_t>(nob));
    set.dataProperties[4] = static_cast<std::int16_t>(nob);
    set.dataProperties[6] = kHeld;
    set.dataProperties[7] = kHeld;
    set.names = {name};
    return set;
}

TEST(MapeHistoryRun, ThreeRunsInOneFolderKeepEveryLine) {
    vxtest::RunFolder folder;
    for (const char* name : {"FIRST", "SECOND", "THIRD"}) {
        const int status = vxtest::inChild([name] {
            vxtools::EngineCall call(heldBack(name), std::filesystem::current_path().string());
            return call.run(&vxtest::engineEntry, 4);
        });
        ASSERT_EQ(status, tamberly::RC_OK) << name;
    }
    const std::vector<std::string> lines = fileLines("SUMMAPE.CSV");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(tamberly::text::trimRight(lines[0]),
              "    ITEM,       NOB,  NF,   WMAPE,    ACTUAL   ,     FORECAST,     INP");
    const char* names[] = {"FIRST", "SECOND", "THIRD"};
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(lines[i].substr(0, 25), tamberly::text::fixed(names[i - 1], 14) + ",  36,   6,") << lines[i];
        EXPECT_EQ(lines[i].size(), 80u);
        EXPECT_EQ(lines[i].back(), '+');
    }
    // every run forecasts the same series: the same totals
    EXPECT_EQ(lines[1].substr(25), lines[3].substr(25));
    const std::vector<std::string> copy = fileLines("MAPE.DAT");
    ASSERT_EQ(copy.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(copy[i], tamberly::text::trimRight(lines[i]));
}

}  // namespace
