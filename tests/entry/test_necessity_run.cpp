// A whole run from an over-fitted starting model, with the default rules but
// no search for interventions: the necessity stage prunes an ARIMA(2,0,2)
// starting model of a simulated AR(1) series (phi 0.6, 200 points, seed 2)
// to an AR(1), and the details report names every coefficient it deleted.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/output_series.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

constexpr unsigned kSeed = 2;
constexpr double kPhi = 0.6;
constexpr int kObservations = 200;

// STARTMOD.123: ARMA(2,2) with a constant, no transform.
const char* kStartingModel =
    "SIMAR1                2001    1   12    1\n"
    "     1\n"
    "  0.1000D+02\n"
    "  0.1000D+01  0.0000D+00\n"
    "     1     0     1     0\n"
    "     2     2\n"
    "     1     2     1     2\n"
    "  0.3000D+00  0.1000D+00  0.1000D+00  0.1000D+00\n";

}  // namespace

TEST(NecessityRun, OverfittedStartEndsAsAr1WithItsDeletionsReported) {
    vxtest::RunFolder folder;
    vxtest::writeFile("STARTMOD.123", kStartingModel);
    // A starting model is read only with a control file: the default rules,
    // the search for interventions switched off.
    vxtest::writeRulesWithout({"SUFFICIENCY (DETERMINISTIC STRUCTURE )"});
    vxtools::ProblemSet set = vxtest::monthlySeries(kObservations, 12);
    set.names = {"SIMAR1"};
    set.historical = vxtest::simulatedAr1(kSeed, kObservations, kPhi, 10.0);
    const auto run = vxtest::runEntry(set);
    ASSERT_EQ(run.status, RC_OK) << run.message << " (seed " << kSeed << ")";

    // The report names the three deletions that leave the AR(1): the MA
    // factor and the AR coefficient at lag 2.
    std::multiset<std::string> deleted;
    for (const std::string& line : vxtest::readLines("DETAILS.HTM")) {
        const auto at = line.find("NECESSITY TEST DELETES THE ");
        if (at != std::string::npos) deleted.insert(line.substr(at + 27, line.find(" (T-RATIO") - at - 27));
    }
    EXPECT_EQ(deleted, (std::multiset<std::string>{"AR COEFFICIENT AT LAG   2 OF SIMAR1",
                                              "MA COEFFICIENT AT LAG   1 OF SIMAR1",
                                              "MA COEFFICIENT AT LAG   2 OF SIMAR1"}));
}
