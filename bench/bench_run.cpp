// A whole engine run, as vxrun makes it: the exported entry on a problem set
// in a fresh run folder and a fresh process (mode 4). The sets: the airline passengers of
// examples/AIRLINE.ASC (144 months, 18 forecasts); a simulated monthly
// series of 120 observations with three inputs of supplied future values,
// with the default rules and with the intervention search switched off; and
// the sets of bench/sets, for how a run grows with length and inputs; and the
// long weekly and the wide sets that the environment's VX_FAULT_SETS holds,
// against the example.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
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

// One run in a child process, as vxrun makes it: fresh engine state and a
// fresh run folder; the time is the child's whole life in seconds, making
// and removing the folder aside. rules: the run folder's ENGINE.ZMT, none
// when empty. Negative when no folder could be made or the run did not finish;
// `status` is the child's exit status, `cpu` its user and system seconds.
double timedRun(const vxtools::ProblemSet& set, const std::string& rules, int& status, double* cpu = nullptr) {
    std::string folder = (fs::temp_directory_path() / "vxbench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return -1;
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
    rusage usage{};
    wait4(child, &wstatus, 0, &usage);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    if (cpu) {
        const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
        *cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (!WIFEXITED(wstatus)) return -1;
    status = WEXITSTATUS(wstatus);
    return took.count();
}

// One run per iteration.
void wholeRun(benchmark::State& state, const vxtools::ProblemSet& set, const std::string& rules = "") {
    if (set.dataProperties[0] == 0) {
        state.SkipWithError("problem set not readable");
        return;
    }
    int status = 0;
    for (auto _ : state) {
        const double took = timedRun(set, rules, status);
        if (took < 0) {
            state.SkipWithError("the run did not finish");
            break;
        }
        state.SetIterationTime(took);
    }
    state.counters["failed"] = status;
}

// The problem sets that showed the long and wide runs' cost, in the folder
// the environment's VX_FAULT_SETS names.
std::string faultSet(const char* name) {
    const char* folder = std::getenv("VX_FAULT_SETS");
    return folder ? std::string(folder) + "/" + name : std::string();
}

// A run of `set` per iteration, each after a run of the example: the time is
// the set's, and `to_example` its ratio to the example's over the same
// iterations, which a loaded machine slows alike; `cpu_to_example` the same
// of the two runs' processor time.
void runAgainstExample(benchmark::State& state, const std::string& path) {
    const vxtools::ProblemSet set = setFromFile(path);
    const vxtools::ProblemSet example = airlineSet();
    if (set.dataProperties[0] == 0) {
        state.SkipWithError("problem set not readable (VX_FAULT_SETS names its folder)");
        return;
    }
    int status = 0, exampleStatus = 0;
    double total = 0, exampleTotal = 0, cpu = 0, exampleCpu = 0;
    for (auto _ : state) {
        double runCpu = 0, exampleRunCpu = 0;
        const double exampleTook = timedRun(example, "", exampleStatus, &exampleRunCpu);
        const double took = timedRun(set, "", status, &runCpu);
        if (took < 0 || exampleTook < 0) {
            state.SkipWithError("the run did not finish");
            break;
        }
        state.SetIterationTime(took);
        total += took;
        exampleTotal += exampleTook;
        cpu += runCpu;
        exampleCpu += exampleRunCpu;
    }
    state.counters["failed"] = status + exampleStatus;
    state.counters["example_ms"] = benchmark::Counter(exampleTotal * 1e3, benchmark::Counter::kAvgIterations);
    if (exampleTotal > 0) state.counters["to_example"] = total / exampleTotal;
    if (exampleCpu > 0) state.counters["cpu_to_example"] = cpu / exampleCpu;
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

// 2,000 weekly values: a random walk with drift and a yearly swing.
void BM_RunWeekly2000(benchmark::State& state) { runAgainstExample(state, faultSet("WEEKLY2000.ASC")); }

// A monthly output with 149 causal inputs, 300 values.
void BM_RunWide149(benchmark::State& state) { runAgainstExample(state, faultSet("WIDE149.ASC")); }

}  // namespace

BENCHMARK(BM_RunAirline)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunThreeInputs120)->ArgName("detection")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunSeasonal)->ArgName("observations")->Arg(2000)->Arg(5000)->Arg(9988)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunInputs200)->ArgName("inputs")->Arg(0)->Arg(3)->Arg(10)->Arg(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunShocks3000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunWeekly2000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunWide149)->UseManualTime()->Unit(benchmark::kMillisecond);
