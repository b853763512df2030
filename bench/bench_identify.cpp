// Univariate identification of a 500-observation monthly series: the whole
// stage (statistics, two differencing decisions, the form search with its
// review file), as model building runs it with 24 lags.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/identify/bjuid.h"
#include "engine/identify/model_table.h"
#include "engine/identify/work_space.h"

using namespace tamberly;

namespace {

constexpr int kObservations = 500;
constexpr int kPeriod = 12;
constexpr int kLags = 24;

// An airline-model series (1 - B)(1 - B^12) y = (1 - 0.4B)(1 - 0.6B^12) a
// with a fixed seed, from a level of 100.
std::vector<double> airlineSeries() {
    std::mt19937 generator(20261216);
    std::normal_distribution<double> shock(0.0, 1.0);
    const int n = kObservations + 13;
    std::vector<double> a(n), w(n, 0.0), y(n, 100.0);
    for (double& e : a) e = shock(generator);
    for (int t = 13; t < n; ++t) w[t] = a[t] - 0.4 * a[t - 1] - 0.6 * a[t - 12] + 0.24 * a[t - 13];
    for (int t = 13; t < n; ++t) y[t] = y[t - 1] + y[t - 12] - y[t - 13] + w[t];
    return std::vector<double>(y.begin() + 13, y.end());
}

// The output series alone, with no noise model or differencing yet.
void resetOutput() {
    MODTAB.NDIF(1) = 0;
    MODTAB.NFAC(1, 1) = 0;
    MODTAB.NFAC(2, 1) = 0;
    MODTAB.XLAM(1) = 1.0;
    MODTAB.ICONST = 0;
    IRETC = RC_OK;
}

// "dif 1x12 AR(1,2) MA(12)": what the stage chose.
std::string chosenModel() {
    std::string s = "dif";
    for (int k = 1; k <= MODTAB.NDIF(1); ++k) s += (k > 1 ? "x" : " ") + std::to_string(MODTAB.LDIF(k, 1));
    int c = 0;
    for (int f = 1; f <= MODTAB.NFAC(1, 1) + MODTAB.NFAC(2, 1); ++f) {
        s += f <= MODTAB.NFAC(1, 1) ? " AR(" : " MA(";
        for (int q = 1; q <= MODTAB.NCOF(f, 1); ++q) s += (q > 1 ? "," : "") + std::to_string(MODTAB.LAGS(++c, 1));
        s += ")";
    }
    return s;
}

}  // namespace

static void BM_UnivariateIdentification(benchmark::State& state) {
    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vxbench-identify";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);

    const std::vector<double> y = airlineSeries();
    SER.NSERIE = 1;
    SER.NINP = 0;
    SER.NOB = kObservations;
    SER.NPER = kPeriod;
    SER.NSERIN = 1;
    for (int t = 1; t <= kObservations; ++t) {
        SER.ZRAW(t) = y[t - 1];
        SER.XVAL(t, 1) = y[t - 1];
    }
    FSV.LUOUT = 14;
    std::vector<double> rw(2 * MAXWSER), acf(kLags), se(kLags), pacf(kLags), acov(kLags + 1), work(2 * kLags);
    std::vector<int> sig(kLags);
    int nw = 0;
    for (auto _ : state) {
        resetOutput();
        BJUID(1, 1, kLags, 1.96, nw, rw.data(), acf.data(), se.data(), pacf.data(), acov.data(), work.data(),
              sig.data(), kLags);
        benchmark::DoNotOptimize(MODTAB.COEF(1, 1));
    }
    if (IRETC != RC_OK) state.SkipWithError("identification failed");
    state.SetLabel(chosenModel());
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_UnivariateIdentification)->Unit(benchmark::kMicrosecond);
