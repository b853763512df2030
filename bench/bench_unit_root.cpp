// The differencing decision's unit-root tests on series of 144 to 5,000
// values: the Dickey-Fuller test with a level shift at its least favourable
// break, and the regular-difference rule (Dickey-Fuller, KPSS and the
// Zivot-Andrews test with a trend).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/identify/unit_root.h"

using namespace tamberly;

namespace {

// AR(1) noise (phi 0.5) with a level shift of 4 at 60 % of the series, from
// a fixed seed.
std::vector<double> shiftedSeries(int n) {
    std::mt19937 generator(20261219);
    std::normal_distribution<double> shock(0.0, 1.0);
    std::vector<double> x(static_cast<std::size_t>(n));
    double noise = 0.0;
    for (int t = 0; t < n; ++t) {
        noise = 0.5 * noise + shock(generator);
        x[static_cast<std::size_t>(t)] = noise + (t >= 0.6 * n ? 4.0 : 0.0);
    }
    return x;
}

// One test over the series of state.range(0) values, labelled with its answer.
void runTest(benchmark::State& state, bool (*test)(const double*, int), const char* yes, const char* no) {
    const std::vector<double> x = shiftedSeries(static_cast<int>(state.range(0)));
    bool answer = false;
    for (auto _ : state) {
        answer = test(x.data(), static_cast<int>(x.size()));
        benchmark::DoNotOptimize(answer);
    }
    state.SetLabel(answer ? yes : no);
}

}  // namespace

static void BM_StationaryAboutShiftedLevel(benchmark::State& state) {
    runTest(state, stationaryAboutShiftedLevel, "stationary", "not shown stationary");
}
BENCHMARK(BM_StationaryAboutShiftedLevel)->Arg(144)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

static void BM_RegularUnitRoot(benchmark::State& state) { runTest(state, regularUnitRoot, "difference", "no difference"); }
BENCHMARK(BM_RegularUnitRoot)->Arg(144)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
