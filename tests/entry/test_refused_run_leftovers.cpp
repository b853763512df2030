// A run refused at its arguments, in a folder where an earlier run ended
// well: what the folder then holds are the refused run's own files, none of
// the earlier run's results that a reader could take for this run's.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/control/retcode.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"
#include "tools/problem_set_file.h"

using namespace tamberly;
namespace fs = std::filesystem;

namespace {

std::set<std::string> folderFiles() {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(".")) names.insert(e.path().filename().string());
    return names;
}

// 9,500 observations and 600 forecasts: more than the 10,000 rows allow.
vxtools::ProblemSet tooLong(const std::string& name) {
    vxtools::ProblemSet set = vxtest::monthlySeries(9500, 600);
    set.names.back() = name;
    return set;
}

// The earlier run's output has the refused run's name or another: either
// way its per-series results, and the run's files under fixed names, go.
TEST(RefusedRun, LeavesNoResultFileOfAnEarlierRun) {
    for (const char* refusedName : {"SALES", "OTHER"}) {
        SCOPED_TRACE(refusedName);
        std::set<std::string> own;
        {
            vxtest::RunFolder alone;
            ASSERT_EQ(vxtest::runEntry(tooLong(refusedName), 4).status, RC_OBS_PLUS_FORECASTS);
            own = folderFiles();
        }
        vxtest::RunFolder folder;
        ASSERT_EQ(vxtest::runEntry(vxtest::monthlySeries(), 4).status, RC_OK);
        for (const char* name : {"VX50PRO.123", "SALES.PRO", "FAST.DAT", "PARAMIN.TXT"}) ASSERT_TRUE(fs::exists(name)) << name;
        EXPECT_EQ(vxtest::runEntry(tooLong(refusedName), 4).status, RC_OBS_PLUS_FORECASTS);
        // The results of one run; the summaries that gather a line from every
        // run in the folder (MAPECOMP.CSV, SUMMARY.RSQ, EARLYSIG.CSV, the
        // *RPT.CSV tables) and the caller's own data (its problem set copied
        // under the output's name, SALES.ASC) stay.
        for (const char* name : {"VX50PRO.123", "HISTFORE.TXT", "FORECAST.CSV", "EQUATION.TXT", "FITTED.CSV", "PARAMOUT.TXT",
                                 "PI.TXT", "FAST.DAT", "PARAMIN.TXT", "SALES.PRO", "SALES.RHS", "SALES-AFF.CSV", "SALES.CSV",
                                 "SALES.EQU", "SALES.BIN"})
            EXPECT_TRUE(!fs::exists(name) || own.count(name)) << name << " of the earlier run is still there";
        EXPECT_TRUE(fs::exists("MAPECOMP.CSV"));
    }
}

// The intervention list of the earlier run (the example finds several) goes
// as well, whichever name the refused run's output has.
TEST(RefusedRun, LeavesNoInterventionListOfAnEarlierRun) {
    vxtools::ProblemSet example;
    std::string error;
    ASSERT_TRUE(vxtools::readProblemSet(vxtest::fixture("../../examples/AIRLINE.ASC"), example, error)) << error;
    for (const char* refusedName : {"AIRLINE", "OTHER"}) {
        SCOPED_TRACE(refusedName);
        vxtest::RunFolder folder;
        ASSERT_EQ(vxtest::runEntry(example, 4).status, RC_OK);
        ASSERT_TRUE(fs::exists("AIRLINE.OUT"));
        EXPECT_EQ(vxtest::runEntry(tooLong(refusedName), 4).status, RC_OBS_PLUS_FORECASTS);
        EXPECT_FALSE(fs::exists("AIRLINE.OUT"));
    }
}

}  // namespace
