// The engine host with the real library: a run of the example problem set
// through the server gives what a direct call of the entry gives.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <fstream>

#include "engine/entry/capacity.h"
#include "platform/automation/clZODOdedur.h"
#include "tests/platform/qt_app.h"
#include "tests/support/run_folder.h"
#include "tools/engine_call.h"
#include "tools/problem_set.h"
#include "tools/server_call.h"

namespace {

using automation::clZODOdedur;

TEST(EngineHost, AirlineThroughTheServerMatchesTheDirectCall) {
    vxtest::qtApp();
    vxtools::ProblemSet set;
    std::string error;
    ASSERT_TRUE(vxtools::readProblemSet(vxtest::fixture("../../examples/AIRLINE.ASC"), set, error)) << error;

    // The direct call, in a child since the engine keeps static state.
    vxtest::RunFolder direct;
    const std::string dump = direct.file("direct.bin");
    const int status = vxtest::inChild([&] {
        void* lib = dlopen(VX_APP_DIR "/libtamberly.so", RTLD_NOW);
        if (!lib) return 90;
        auto entry = reinterpret_cast<vxtools::EntryFunction>(dlsym(lib, "veltrix"));
        vxtools::EngineCall call(set, direct.path());
        const int code = call.run(entry, 4);
        std::ofstream out(dump, std::ios::binary);
        out.write(reinterpret_cast<const char*>(call.counts.data()), 20 * sizeof(std::int16_t));
        out.write(reinterpret_cast<const char*>(call.forecasts.data()), 1800 * sizeof(double));
        out.write(reinterpret_cast<const char*>(call.fitted.data()), 200 * sizeof(double));
        return code;
    });
    ASSERT_EQ(status, 0);
    std::ifstream in(dump, std::ios::binary);
    clZODOdedur::Int16s counts(20);
    clZODOdedur::Reals forecasts(1800), fitted(200);
    in.read(reinterpret_cast<char*>(counts.data()), 20 * sizeof(std::int16_t));
    in.read(reinterpret_cast<char*>(forecasts.data()), 1800 * sizeof(double));
    in.read(reinterpret_cast<char*>(fitted.data()), 200 * sizeof(double));
    ASSERT_TRUE(in);
    ASSERT_GT(counts[0], 0) << "the direct call made forecasts";

    vxtest::RunFolder served;
    clZODOdedur e(QStringLiteral(VX_APP_DIR "/zododedur"));
    vxtools::handOver(e, set, served.path());
    ASSERT_EQ(vxtools::runAndWait(e, 120000), 1) << e.failure().toStdString();
    EXPECT_EQ(e.ReturnCode(), 0) << e.ModelLines().at(0);
    EXPECT_EQ(e.ModelP(), counts);
    EXPECT_EQ(e.Forecasts(), forecasts);
    const auto served_fitted = e.FittedValues();
    EXPECT_EQ(clZODOdedur::Reals(served_fitted.begin(), served_fitted.begin() + 200), fitted);
    // The run log is written in the run folder, the host's current folder.
    EXPECT_FALSE(vxtest::readFile(served.file("VELTRIX.TXT")).empty());
}

}  // namespace
