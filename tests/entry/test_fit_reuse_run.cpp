// Whole runs with the estimations served again against runs that estimate
// every time: every result file but the run log is the same byte for byte
// (the stamped reports with their time and date blanked); a checked run,
// which estimates each repeat as well, finds every kept outcome the same.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "engine/control/retcode.h"
#include "engine/identify/fit_reuse.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"
#include "tools/problem_set_file.h"

using namespace tamberly;
namespace fs = std::filesystem;

namespace {

// Written with the clock in them (MEMOLD.TXT is the former MEM.TXT), or the
// run log, which lacks the skipped routines' lines.
const std::set<std::string> kLeftOut = {"VELTRIX.TXT", "MEM.TXT", "MEMOLD.TXT", "PARAMIN.TXT",
                                        "PARAMOUT.TXT", "ADJUSTED.TXT", "EARLYSIG.TXT"};

struct ReuseRun {
    int status = -1;
    FitReuseCounts counts;
    std::map<std::string, std::string> files;
};

ReuseRun run(const vxtools::ProblemSet& set, FitReuseSwitches switches) {
    vxtest::RunFolder folder;
    vxtest::writeFile("SEED.ZMT", "35\r\n");
    const vxtest::EntryRun entry = vxtest::runEntry(
        set, 4, [&](vxtools::EngineCall&) { FITREUSE = switches; },
        [] {
            const FitReuseCounts c = fitReuseCounts();
            return std::to_string(c.kept) + " " + std::to_string(c.served) + " " + std::to_string(c.mismatched);
        });
    ReuseRun r;
    r.status = entry.status;
    std::sscanf(entry.after.c_str(), "%d %d %d", &r.counts.kept, &r.counts.served, &r.counts.mismatched);
    const std::regex stamp("(Time|Date)=[0-9:/]+");
    for (const fs::directory_entry& e : fs::directory_iterator(folder.path())) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file() || kLeftOut.count(name) != 0) continue;
        r.files[name] = std::regex_replace(vxtest::readFile(e.path().string()), stamp, "$1=");
    }
    return r;
}

}  // namespace

TEST(FitReuseRun, ResultFilesAreThoseOfARunThatEstimatesEveryTime) {
    // WEEKLY85's interventions and local trends: a served fit leaves the
    // derivative columns of the one before it.
    for (const char* fixture :
         {"../../examples/AIRLINE.ASC", "runs/CAUSAL3.ASC", "runs/AIRLOG15.ASC", "runs/WEEKLY85.ASC"}) {
        SCOPED_TRACE(fixture);
        vxtools::ProblemSet set;
        std::string error;
        ASSERT_TRUE(vxtools::readProblemSet(vxtest::fixture(fixture), set, error)) << error;

        const ReuseRun every = run(set, {.off = true});
        const ReuseRun reused = run(set, {});
        ASSERT_EQ(every.status, RC_OK);
        ASSERT_EQ(reused.status, RC_OK);
        EXPECT_EQ(every.counts.served, 0);
        EXPECT_GT(reused.counts.served, 0);
        ASSERT_FALSE(every.files.empty());
        EXPECT_EQ(every.files.size(), reused.files.size());
        for (const auto& [name, content] : every.files) {
            const auto other = reused.files.find(name);
            ASSERT_NE(other, reused.files.end()) << name << " written only by the run that estimates every time";
            EXPECT_TRUE(other->second == content) << name << " differs";
        }

    }
}

// The power search's trials (no covariance kept) between final estimations:
// each repeat estimated as well finds the kept outcome the same.
TEST(FitReuseRun, CheckedRepeatsFindTheKeptOutcomes) {
    vxtools::ProblemSet set;
    std::string error;
    ASSERT_TRUE(vxtools::readProblemSet(vxtest::fixture("runs/AIRLOG15.ASC"), set, error)) << error;
    const ReuseRun checked = run(set, {.checked = true});
    ASSERT_EQ(checked.status, RC_OK);
    EXPECT_GT(checked.counts.served, 0);
    EXPECT_EQ(checked.counts.mismatched, 0);
}
