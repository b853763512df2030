// The engine host with the real library: a run of the example problem set
// through the server gives what a direct call of the entry gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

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

// The workbench's way: the set's values handed over with the rows it keeps
// for each series. The history comes back as it does when the whole room
// goes over as zeros, what the run adds after the set's values included,
// on the example and on a long set.
TEST(EngineHost, HistoryRowsGiveBackWhatTheWholeRoomHandedOverGives) {
    vxtest::qtApp();
    for (const char* name : {"../../examples/AIRLINE.ASC", "../../bench/sets/SEAS9988.ASC"}) {
        SCOPED_TRACE(name);
        vxtools::ProblemSet set;
        std::string error;
        ASSERT_TRUE(vxtools::readProblemSet(vxtest::fixture(name), set, error)) << error;
        const std::size_t room = static_cast<std::size_t>(set.dataProperties[4] + set.dataProperties[6] + 600) * 150;
        std::vector<double> widened(room, 0.0);
        std::copy(set.historical.begin(), set.historical.end(), widened.begin());
        std::vector<std::vector<double>> histories;
        for (const bool rows : {false, true}) {
            vxtest::RunFolder folder;
            vxtest::writeFile(folder.file("SEED.ZMT"), "12345\n");
            clZODOdedur e(QStringLiteral(VX_APP_DIR "/zododedur"));
            vxtools::handOver(e, set, folder.path(), rows ? vxtools::HistoryRoom::Generated : vxtools::HistoryRoom::HandedIn);
            if (!rows) e.setHistData(widened);
            ASSERT_EQ(vxtools::runAndWait(e, 120000), 1) << e.failure().toStdString();
            ASSERT_EQ(e.ReturnCode(), 0) << e.ModelLines().at(0);
            histories.push_back(e.HistData());
        }
        ASSERT_EQ(histories[1].size(), room);
        EXPECT_EQ(histories[1], histories[0]);
    }
}

// A request whose members hold fewer values than its own data properties
// state is refused with the engine's code, not widened with zeros and run.
TEST(EngineHost, MembersShorterThanTheirCountsAreRefused) {
    vxtest::qtApp();
    vxtools::ProblemSet set;
    std::string error;
    ASSERT_TRUE(vxtools::readProblemSet(vxtest::fixture("../../examples/AIRLINE.ASC"), set, error)) << error;
    ASSERT_EQ(set.historical.size(), 144u);
    struct Case {
        const char* what;
        std::function<void(clZODOdedur&)> shorten;
        int code;
    };
    const Case cases[] = {
        {"no history", [](clZODOdedur& e) { e.setHistData({}); }, 2180},
        {"10 of 144 values", [&](clZODOdedur& e) { e.setHistData({set.historical.begin(), set.historical.begin() + 10}); }, 2180},
        {"143 of 144 values", [&](clZODOdedur& e) { e.setHistData({set.historical.begin(), set.historical.end() - 1}); }, 2180},
        {"no series type", [](clZODOdedur& e) { e.setDataType({}); }, 1070},
        {"no series name", [](clZODOdedur& e) { e.setDataName({}); }, 1070},
        {"2 objectives", [](clZODOdedur& e) { e.setObjectives({0, 0}); }, 1070},
        {"7 data properties", [&](clZODOdedur& e) {
             e.setDataProp(clZODOdedur::Int16s(std::begin(set.dataProperties), std::begin(set.dataProperties) + 7));
         }, 1070},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vxtest::RunFolder served;
        clZODOdedur e(QStringLiteral(VX_APP_DIR "/zododedur"));
        vxtools::handOver(e, set, served.path());
        c.shorten(e);
        ASSERT_EQ(vxtools::runAndWait(e, 120000), 1) << e.failure().toStdString();
        EXPECT_EQ(e.ReturnCode(), c.code);
        const auto forecasts = e.Forecasts();
        EXPECT_TRUE(std::all_of(forecasts.begin(), forecasts.end(), [](double v) { return v == 0.0; }));
    }
}

}  // namespace
