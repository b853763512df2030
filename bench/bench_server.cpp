// A whole run through the engine server (proxy, host start, transfer of the
// members both ways) on the sets BM_RunAirline and BM_RunThreeInputs120 run
// by a direct call of the entry; the difference is the server's overhead.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "tools/problem_set_file.h"
#include "tools/server_call.h"
#include "tools/simulated_sets.h"
#include "bench/rules_without_detection.h"

namespace fs = std::filesystem;

namespace {

QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "vxbench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* instance = new QCoreApplication(argc, argv);
    return *instance;
}

// One run per iteration in a fresh run folder, timed from the hand-over of
// the members to the end of the host, the reads of every member included;
// the history handed over as `room` says.
void serverRun(benchmark::State& state, const vxtools::ProblemSet& set, bool detection,
               vxtools::HistoryRoom room = vxtools::HistoryRoom::HandedIn) {
    app();
    int code = 0;
    for (auto _ : state) {
        std::string folder = (fs::temp_directory_path() / "vxbench-XXXXXX").string();
        if (!mkdtemp(folder.data())) {
            state.SkipWithError("no run folder");
            break;
        }
        if (!detection) std::ofstream(folder + "/ENGINE.ZMT") << vxbench::rulesWithoutDetection();
        const auto begin = std::chrono::steady_clock::now();
        automation::clZODOdedur engine(QStringLiteral(VX_APP_DIR "/zododedur"));
        vxtools::handOver(engine, set, folder, room);
        const int ready = vxtools::runAndWait(engine, 120000);
        benchmark::DoNotOptimize(engine.Forecasts());
        benchmark::DoNotOptimize(engine.HistData());
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
        state.SetIterationTime(took.count());
        std::error_code ec;
        fs::remove_all(folder, ec);
        if (ready != 1) {
            state.SkipWithError(engine.failure().toStdString().c_str());
            break;
        }
        code = engine.ReturnCode();
    }
    state.counters["failed"] = code;
}

void BM_ServerRunAirline(benchmark::State& state) {
    vxtools::ProblemSet set;
    std::string error;
    if (!vxtools::readProblemSet(VX_EXAMPLES "/AIRLINE.ASC", set, error)) {
        state.SkipWithError("problem set not readable");
        return;
    }
    // Arg 1: the history as the workbench hands it over (the values present and
    // the rows it keeps for each series), to show what its room costs.
    serverRun(state, set, true, state.range(0) == 1 ? vxtools::HistoryRoom::Generated : vxtools::HistoryRoom::HandedIn);
}

void BM_ServerRunThreeInputs120(benchmark::State& state) {
    serverRun(state, vxtools::callArrays(vxtools::threeInputSales(12)), state.range(0) == 1);
}

}  // namespace

BENCHMARK(BM_ServerRunAirline)->ArgName("workbench_history")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerRunThreeInputs120)->ArgName("detection")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);
