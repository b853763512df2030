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
std::vector<double> shiftedSeries(int n, unsigned seed) {
    std::mt19937 generator(seed);
    std::normal_distribution<double> shock(0.0, 1.0);
    std::vector<double> x(static_cast<std::size_t>(n));
    double noise = 0.0;
    for (int t = 0; t < n; ++t) {
        noise = 0.5 * noise + shock(generator);
        x[static_cast<std::size_t>(t)] = noise + (t >= 0.6 * n ? 4.0 : 0.0);
    }
    return x;
}

// More series than the verdicts a test keeps, taken in turn: each call
// runs the test.
constexpr int kSeries = 5;

// One test over series of state.range(0) values, labelled with its answer
// on the first.
void runTest(benchmark::State& state, bool (*test)(const double*, int), const char* yes, const char* no) {
    std::vector<std::vector<double>> series;
    for (int i = 0; i < kSeries; ++i) series.push_back(shiftedSeries(static_cast<int>(state.range(0)), 20261219 + i));
    const bool first = test(series[0].data(), static_cast<int>(series[0].size()));
    int next = 0;
    for (auto _ : state) {
        const std::vector<double>& x = series[static_cast<std::size_t>(next)];
        next = (next + 1) % kSeries;
        bool answer = test(x.data(), static_cast<int>(x.size()));
        benchmark::DoNotOptimize(answer);
    }
    state.SetLabel(first ? yes : no);
}

}  // namespace

static void BM_StationaryAboutShiftedLevel(benchmark::State& state) {
    runTest(state, stationaryAboutShiftedLevel, "stationary", "not shown stationary");
}
BENCHMARK(BM_StationaryAboutShiftedLevel)->Arg(144)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

static void BM_RegularUnitRoot(benchmark::State& state) { runTest(state, regularUnitRoot, "difference", "no difference"); }
BENCHMARK(BM_RegularUnitRoot)->Arg(144)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
