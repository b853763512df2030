// A whole engine run, as vxrun makes it: the exported entry on a problem set
// in a fresh run folder and a fresh process (mode 4). The sets: the airline passengers of
// examples/AIRLINE.ASC (144 months, 18 forecasts); a simulated monthly
// series of 120 observations with three inputs of supplied future values,
// with the default rules and with the intervention search switched off; and
// the sets of bench/sets, for how a run grows with length and inputs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/entry/veltrix.h"
#include "tools/engine_call.h"
#include "tools/problem_set_file.h"
#include "tools/problem_set.h"
#include "tools/simulated_sets.h"
#include "bench/rules_without_detection.h"

namespace fs = std::filesystem;

namespace {

constexpr int kForecasts = 12;

// An unreadable problem-set file runs as an empty set, which the entry refuses.
vxtools::ProblemSet setFromFile(const std::string& path) {
    const vxtools::ProblemSetFile file = vxtools::readProblemSetFile(path);
    return file.refusal.empty() ? vxtools::callArrays(file.set) : vxtools::ProblemSet{};
}

vxtools::ProblemSet airlineSet() { return setFromFile(VX_EXAMPLES "/AIRLINE.ASC"); }

constexpr unsigned kLimitSeconds = 60;  // a run that takes longer is a hang

// One run per iteration, in a child process as vxrun is one: fresh engine
// state and a fresh run folder each time; the time is the child's whole
// life, making and removing the folder aside.
// rules: the run folder's ENGINE.ZMT, none when empty.
void wholeRun(benchmark::State& state, const vxtools::ProblemSet& set, const std::string& rules = "") {
    if (set.dataProperties[0] == 0) {
        state.SkipWithError("problem set not readable");
        return;
    }
    int status = 0;
    for (auto _ : state) {
        std::string folder = (fs::temp_directory_path() / "vxbench-XXXXXX").string();
        if (!mkdtemp(folder.data())) {
            state.SkipWithError("no run folder");
            break;
        }
        if (!rules.empty()) std::ofstream(folder + "/ENGINE.ZMT") << rules;
        const auto begin = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            alarm(kLimitSeconds);
            if (::chdir(folder.c_str()) != 0) _exit(2);
            vxtools::EngineCall call(set, folder);
            _exit(call.run(&veltrix, 4) == 0 ? 0 : 1);
        }
        int wstatus = 0;
        waitpid(child, &wstatus, 0);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
        state.SetIterationTime(took.count());
        std::error_code ec;
        fs::remove_all(folder, ec);
        if (!WIFEXITED(wstatus)) {
            state.SkipWithError("the run did not finish");
            break;
        }
        status = WEXITSTATUS(wstatus);
    }
    state.counters["failed"] = status;
}

void BM_RunAirline(benchmark::State& state) {
    wholeRun(state, airlineSet());
}

// Argument 1: the default rules; 0: no intervention search.
void BM_RunThreeInputs120(benchmark::State& state) {
    const std::string rules = state.range(0) == 1 ? "" : vxbench::rulesWithoutDetection();
    if (state.range(0) == 0 && rules.empty()) {
        state.SkipWithError("rules file not readable");
        return;
    }
    wholeRun(state, vxtools::callArrays(vxtools::threeInputSales(kForecasts)), rules);
}

// The sets of bench/sets (bench/make_sets.py): length, inputs, interventions.
void BM_RunSeasonal(benchmark::State& state) {
    const auto n = state.range(0);
    const std::string length = n % 1000 == 0 ? std::to_string(n / 1000) + "K" : std::to_string(n);
    wholeRun(state, setFromFile(std::string(VX_SETS "/SEAS") + length + ".ASC"));
}

void BM_RunInputs200(benchmark::State& state) {
    const auto inputs = state.range(0);
    wholeRun(state, setFromFile(std::string(VX_SETS "/INPUTS") + (inputs < 10 ? "0" : "") + std::to_string(inputs) + ".ASC"));
}

void BM_RunShocks3000(benchmark::State& state) {
    wholeRun(state, setFromFile(VX_SETS "/SHOCKS3K.ASC"));
}

}  // namespace

BENCHMARK(BM_RunAirline)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunThreeInputs120)->ArgName("detection")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunSeasonal)->ArgName("observations")->Arg(2000)->Arg(5000)->Arg(9988)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunInputs200)->ArgName("inputs")->Arg(0)->Arg(3)->Arg(10)->Arg(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunShocks3000)->UseManualTime()->Unit(benchmark::kMillisecond);
