// One what-if scenario through the light server against the engine's whole
// run on the same set with two causal inputs: what a scenario costs the
// person compared with running the engine again.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>
#include <filesystem>

#include "platform/automation/clVAZEvav.h"
#include "tools/problem_set_file.h"
#include "tools/server_call.h"
#include "workbench/results/light_model_files.h"
#include "workbench/whatif/scenario_file.h"

namespace fs = std::filesystem;

namespace {

// Both benchmarks drive server objects that need the one Qt application made here, so each calls
// app() first; its arguments are static because Qt keeps references to them. The engine benchmark
// repeats the whole run in a new folder per iteration. The scenario benchmark runs the engine
// once, untimed, reads the light model from that run's folder, and then starts a new light server
// per iteration on the same data. Each hands its own clock reading to the library.
QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "vxbench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* instance = new QCoreApplication(argc, argv);
    return *instance;
}

// mkdtemp fills in the X's within the string itself, so each call names a new folder; an empty
// string means none could be made.
std::string newFolder() {
    std::string folder = (fs::temp_directory_path() / "vxbench-XXXXXX").string();
    return mkdtemp(folder.data()) ? folder : std::string();
}

bool readStores(vxtools::ProblemSet& set) {
    std::string error;
    return vxtools::readProblemSet(VX_FIXTURES "/workbench/STORES.ASC", set, error);
}

// The engine run as the workbench hands it over: names with room for the
// generated series the engine hands back.
int engineRun(automation::clZODOdedur& engine, const vxtools::ProblemSet& set, const std::string& folder) {
    vxtools::handOver(engine, set, folder, vxtools::HistoryRoom::Generated);
    std::vector<std::string> names = set.names;
    // Pads a copy with empty names up to 150 and leaves the caller's set as it was, so the next
    // iteration starts from the same names.
    names.resize(150);
    engine.setDataName(names);
    return vxtools::runAndWait(engine, 120000);
}

void BM_EngineRunStores(benchmark::State& state) {
    app();
    vxtools::ProblemSet set;
    if (!readStores(set)) return state.SkipWithError("problem set not readable");
    for (auto _ : state) {
        const std::string folder = newFolder();
        // The clock starts after the folder is made and before the engine object exists, so the
        // object's construction, the hand-over, the wait and the read of the forecasts count, but
        // the folder's creation and removal do not.
        const auto begin = std::chrono::steady_clock::now();
        automation::clZODOdedur engine(QStringLiteral(VX_APP_DIR "/zododedur"));
        const int ready = engineRun(engine, set, folder);
        benchmark::DoNotOptimize(engine.Forecasts());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        std::error_code ec;
        fs::remove_all(folder, ec);
        if (ready != 1) return state.SkipWithError("the engine run did not end");
    }
}

void BM_WhatIfScenarioStores(benchmark::State& state) {
    app();
    vxtools::ProblemSet set;
    if (!readStores(set)) return state.SkipWithError("problem set not readable");
    const std::string folder = newFolder();
    automation::clZODOdedur engine(QStringLiteral(VX_APP_DIR "/zododedur"));
    // The loop depends on what this run leaves behind, so it must both end (1) and return code 0.
    if (engineRun(engine, set, folder) != 1 || engine.ReturnCode() != 0) return state.SkipWithError("no engine run");
    const QString run = QString::fromStdString(folder);
    const QStringList lines = readLightModelLines(run + "/VELXLITE.VXL", 1500);
    const std::vector<double> future = readLightModelFuture(run + "/VELXLITE.FUT", 90000);
    std::vector<QString> names;
    for (const std::string& n : engine.DataName()) names.push_back(QString::fromStdString(n));
    const std::vector<double> hist = engine.HistData();
    const int forecasts = engine.DataProp().at(7);
    // The model goes over as 1500 entries with the lines at the front and the rest empty;
    // modelp[8] carries the real line count, which the array's size no longer tells.
    std::vector<std::string> model(1500);
    for (int i = 0; i < lines.size(); ++i) model[static_cast<std::size_t>(i)] = lines[i].toStdString();
    std::vector<std::int16_t> modelp(20, 0);
    modelp[8] = static_cast<std::int16_t>(lines.size());
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        // What the workbench does per scenario: pack the slices, hand over, wait.
        // Arg 1: the history array at the workbench's 1,500,000 values; 0:
        // the slices alone, to show what moving that array costs.
        std::vector<double> slices = packHistory(lines, HistorySource{names, hist, forecasts});
        // The slices keep their places at the front and zeros fill the rest; this happens inside
        // the timed part, so building the large array counts as well as moving it.
        if (state.range(0) == 1) slices.resize(1500000, 0.0);
        automation::clVAZEvav lite(QStringLiteral(VX_APP_DIR "/vazevav"));
        bool ready = false;
        // Connected before Run, so a signal sent early in the run is not missed.
        QObject::connect(&lite, &automation::clVAZEvav::LiteReady, [&](std::int16_t) { ready = true; });
        lite.setHistData(slices);
        lite.setFutData(future);
        lite.setRunFolder(run);
        lite.setModelP(modelp);
        lite.setModel(model);
        lite.setForecasts(std::vector<double>(1800, 0.0));
        lite.setCaller(2);
        lite.Run();
        lite.waitForEnd(60000);
        benchmark::DoNotOptimize(lite.Forecasts());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        // The wait's own result is not used: ready tells that LiteReady arrived, and the return
        // code that the run it reported succeeded.
        if (!ready || lite.ReturnCode() != 0) return state.SkipWithError("the light run failed");
    }
    // The folder is kept until here because every scenario names it as its run folder.
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace

// Manual time makes the report use the values given to SetIterationTime, which leaves the folder
// clean-up out.
BENCHMARK(BM_EngineRunStores)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WhatIfScenarioStores)->ArgName("fullHistory")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);
