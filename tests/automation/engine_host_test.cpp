// The engine host with the real library: a run of the example problem set
// through the server gives what a direct call of the entry gives.
#include <gtest/gtest.h>

#include "platform/automation/clZODOdedur.h"
#include "tests/platform/qt_app.h"
#include "tests/support/run_folder.h"
#include "tools/problem_set_file.h"
#include "tools/server_call.h"

namespace {

using automation::clZODOdedur;

TEST(EngineHost, AirlineThroughTheServerMatchesTheDirectCall) {
    vxtest::qtApp();
    vxtools::ProblemSet set;
    std::string error;
    ASSERT_TRUE(vxtools::readProblemSet(vxtest::fixture("../../examples/AIRLINE.ASC"), set, error)) << error;

    // The direct call. The example's limits are simulated: one seed for both runs.
    vxtest::RunFolder direct;
    vxtest::writeFile(direct.file("SEED.ZMT"), "12345\n");
    const vxtools::DirectRun reference = vxtools::directRun(set, direct.path(), VX_APP_DIR "/libtamberly.so");
    ASSERT_EQ(reference.status, 0);
    ASSERT_GT(reference.counts[0], 0) << "the direct call made forecasts";

    vxtest::RunFolder served;
    vxtest::writeFile(served.file("SEED.ZMT"), "12345\n");
    clZODOdedur e(QStringLiteral(VX_APP_DIR "/zododedur"));
    vxtools::handOver(e, set, served.path());
    ASSERT_EQ(vxtools::runAndWait(e, 120000), 1) << e.failure().toStdString();
    EXPECT_EQ(e.ReturnCode(), 0) << e.ModelLines().at(0);
    EXPECT_EQ(e.ModelP(), reference.counts);
    EXPECT_EQ(e.Forecasts(), reference.forecasts);  // forecasts and limits
    // The history went over with the set's own values and comes back at that size.
    EXPECT_EQ(e.HistData().size(), set.historical.size());
    const auto fitted = e.FittedValues();
    EXPECT_TRUE(std::equal(fitted.begin(), fitted.end(), reference.fitted.begin()));
    // The run log is written in the run folder, the host's current folder.
    EXPECT_FALSE(vxtest::readFile(served.file("VELTRIX.TXT")).empty());
}

}  // namespace
