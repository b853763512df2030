// Non-linear least squares of the current equation, one ESTNLS call with
// covariance from fixed starting values: the airline model on
// log(AirPassengers) (144 observations, 2 parameters), a transfer-function
// model of 3 inputs on 500 observations (9 parameters) and 40 pulse
// interventions on 3000 observations (42 parameters, derivative columns
// that are zero but near their event) and a wide regression of 149
// differenced inputs on 300 monthly values (149 parameters, every column
// dense: the filter's passes over many inputs, the normal equations and
// the elimination of a large matrix). The counters give
// the heap allocations of one call and of one residual pass (EFFIT): the
// estimation's own loop allocates nothing, every allocation of a call is
// one of its residual passes'.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/data/series_table.h"
#include "engine/identify/effit.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/estnls.h"
#include "engine/identify/model_table.h"
#include "engine/identify/work_space.h"
#include "engine/control/options.h"

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace tamberly;

namespace {

constexpr double kAirPassengers[] = {
    112, 118, 132, 129, 121, 135, 148, 148, 136, 119, 104, 118, 115, 126, 141, 135, 125, 149, 170, 170, 158,
    133, 114, 140, 145, 150, 178, 163, 172, 178, 199, 199, 184, 162, 146, 166, 171, 180, 193, 181, 183, 218,
    230, 242, 209, 191, 172, 194, 196, 196, 236, 235, 229, 243, 264, 272, 237, 211, 180, 201, 204, 188, 235,
    227, 234, 264, 302, 293, 259, 229, 203, 229, 242, 233, 267, 269, 270, 315, 364, 347, 312, 274, 237, 278,
    284, 277, 317, 313, 318, 374, 413, 405, 355, 306, 271, 306, 315, 301, 356, 348, 355, 422, 465, 467, 404,
    347, 305, 336, 340, 318, 362, 348, 363, 435, 491, 505, 404, 359, 310, 337, 360, 342, 406, 396, 420, 472,
    548, 559, 463, 407, 362, 405, 417, 391, 419, 461, 472, 535, 622, 606, 508, 461, 390, 432};

// An empty run folder as the current folder, so that the stop-request
// test of every residual pass looks where a run would.
class RunFolder {
public:
    RunFolder() {
        previous_ = std::filesystem::current_path();
        path_ = std::filesystem::temp_directory_path() / "vx-bench-estnls";
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    ~RunFolder() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }

private:
    std::filesystem::path previous_, path_;
};

void emptyTables(int nser, int nob) {
    MODTAB = ModelTable{};
    SER.NSERIE = nser;
    SER.NINP = nser - 1;
    SER.NOB = nob;
    SER.XVAL.fill(0.0);
    OPT.NGROUP = 1;
    TRC.LUTRC = 0;
    IRETC = 0;
}

// Factors of series i: one left-side factor (lags, values), then one right-side factor.
void setFactors(int i, const std::vector<int>& leftLags, const std::vector<double>& left,
                const std::vector<int>& rightLags, const std::vector<double>& right) {
    int k = 0, f = 0;
    MODTAB.NFAC(1, i) = leftLags.empty() ? 0 : 1;
    MODTAB.NFAC(2, i) = rightLags.empty() ? 0 : 1;
    for (const auto& [lags, values] : {std::pair{leftLags, left}, std::pair{rightLags, right}}) {
        if (lags.empty()) continue;
        MODTAB.NCOF(++f, i) = static_cast<int>(lags.size());
        for (std::size_t q = 0; q < lags.size(); ++q) {
            ++k;
            MODTAB.LAGS(k, i) = lags[q];
            MODTAB.COEF(k, i) = values[q];
        }
    }
}

void airlineModel() {
    emptyTables(1, 144);
    for (int t = 1; t <= 144; ++t) SER.XVAL(t, 1) = std::log(kAirPassengers[t - 1]);
    MODTAB.NFAC(2, 1) = 2;
    MODTAB.NCOF(1, 1) = 1;
    MODTAB.NCOF(2, 1) = 1;
    MODTAB.LAGS(1, 1) = 1;
    MODTAB.LAGS(2, 1) = 12;
    MODTAB.COEF(1, 1) = 0.394;
    MODTAB.COEF(2, 1) = 0.473;
    MODTAB.NDIF(1) = 2;
    MODTAB.LDIF(1, 1) = 1;
    MODTAB.LDIF(2, 1) = 12;
}

// y = 2 + (1.5 - 0.6B)/(1 - 0.5B) x1 + 0.8 B x2 + (0.4 - 0.3B^2) x3 + a/(1 - 0.6B),
// the inputs autoregressive, a fixed seed; starting values off the truth.
void transferModel() {
    constexpr int n = 500;
    emptyTables(4, n);
    std::mt19937 generator(20261219);
    std::normal_distribution<double> shock(0.0, 1.0);
    std::vector<double> x1(n), x2(n), x3(n), v1(n, 0.0), noise(n, 0.0);
    for (int t = 0; t < n; ++t) {
        x1[t] = (t > 0 ? 0.5 * x1[t - 1] : 0.0) + shock(generator);
        x2[t] = (t > 0 ? 0.3 * x2[t - 1] : 0.0) + shock(generator);
        x3[t] = shock(generator);
    }
    for (int t = 0; t < n; ++t) {
        v1[t] = (t > 0 ? 0.5 * v1[t - 1] - 0.6 * x1[t - 1] : 0.0) + 1.5 * x1[t];
        noise[t] = (t > 0 ? 0.6 * noise[t - 1] : 0.0) + 0.5 * shock(generator);
    }
    for (int t = 0; t < n; ++t) {
        const double y = 2.0 + v1[t] + (t > 0 ? 0.8 * x2[t - 1] : 0.0) + 0.4 * x3[t] -
                         (t > 1 ? 0.3 * x3[t - 2] : 0.0) + noise[t];
        SER.XVAL(t + 1, 1) = x1[t];
        SER.XVAL(t + 1, 2) = x2[t];
        SER.XVAL(t + 1, 3) = x3[t];
        SER.XVAL(t + 1, 4) = y;
    }
    MODTAB.ICONST = 1;
    MODTAB.CONST = 0.5;
    setFactors(1, {1}, {0.3}, {0, 1}, {1.0, 0.3});
    setFactors(2, {}, {}, {1}, {0.5});
    setFactors(3, {}, {}, {0, 2}, {0.2, 0.1});
    setFactors(4, {1}, {0.3}, {}, {});
}

// y = 100 + sum of 40 pulses of size 3 to 6 + a/(1 - 0.5B), a fixed seed;
// each pulse enters with one coefficient at lag 0, started at 1.
void interventionModel() {
    constexpr int n = 3000, pulses = 40;
    emptyTables(pulses + 1, n);
    std::mt19937 generator(20261217);
    std::normal_distribution<double> shock(0.0, 1.0);
    double noise = 0.0;
    for (int t = 1; t <= n; ++t) {
        noise = 0.5 * noise + shock(generator);
        SER.XVAL(t, pulses + 1) = 100.0 + noise;
    }
    for (int i = 1; i <= pulses; ++i) {
        const int at = 40 + 72 * i;
        SER.XVAL(at, i) = 1.0;
        SER.XVAL(at, pulses + 1) += 3.0 + i % 4;
        setFactors(i, {}, {}, {0}, {1.0});
    }
    MODTAB.ICONST = 1;
    MODTAB.CONST = 90.0;
    setFactors(pulses + 1, {1}, {0.3}, {}, {});
}

// A monthly output of 300 values on 149 causal inputs, each differenced
// (1 - B) with one coefficient, the output's seasonal difference (1 - B^12)
// on the left: 149 parameters, every derivative column dense. A fixed
// seed; the inputs wander about 60, the coefficients start off the truth.
void wideModel() {
    constexpr int n = 300, inputs = 149;
    emptyTables(inputs + 1, n);
    std::mt19937 generator(20261229);
    std::normal_distribution<double> shock(0.0, 1.0);
    std::vector<double> y(n, 0.0);
    for (int i = 1; i <= inputs; ++i) {
        const double weight = 0.2 * shock(generator);
        double level = 60.0;
        for (int t = 1; t <= n; ++t) {
            const double before = level;
            level += shock(generator);
            SER.XVAL(t, i) = level;
            y[static_cast<std::size_t>(t - 1)] += weight * (level - before);
        }
        setFactors(i, {}, {}, {0}, {weight + 0.05});
        MODTAB.NDIF(i) = 1;
        MODTAB.LDIF(1, i) = 1;
    }
    double season[12] = {};
    for (int t = 1; t <= n; ++t) {
        double& s = season[(t - 1) % 12];
        s += shock(generator);
        SER.XVAL(t, inputs + 1) = 500.0 + s + y[static_cast<std::size_t>(t - 1)];
    }
    MODTAB.NDIF(inputs + 1) = 1;
    MODTAB.LDIF(1, inputs + 1) = 12;
}

// One estimation from the starting values in the table; the table is put
// back afterwards so that every round starts alike.
void run(benchmark::State& state, void (*model)()) {
    RunFolder folder;
    clearWorkSpace();
    model();
    const ModelTable start = MODTAB;
    const StagePartitions ws = stagePartitions();
    double* resid = SER.XVAL.column(RESIDUAL_COLUMN);
    long allocations = 0, rounds = 0;
    double sse = 0.0;
    for (auto _ : state) {
        MODTAB = start;
        IRETC = 0;
        int nres = 0, np = 0, maxit = 0, estimable = 1;
        EFFIT(2, ws.b, nullptr, SER.NSERIE, resid, nres, np);
        const int first = SER.NOB - nres + 1;
        sse = 0.0;
        for (int t = first; t <= SER.NOB; ++t) sse += resid[t - 1] * resid[t - 1];
        double var = 0.0;
        const long before = gAllocations;
        ESTNLS(1, 0.0, static_cast<double>(0.001f), maxit, SER.NOB, SER.NSERIE, np, first, resid, sse, var, ws.b,
               ws.se, ws.Ascaled, ws.A, ws.s, ws.g, ws.h, ws.D, resid, 0, estimable, 0, 0, 0, 0);
        allocations += gAllocations - before;
        ++rounds;
        if (IRETC != 0) state.SkipWithError("the estimation failed");
    }
    // What one residual pass allocates by itself (trace names, stop-request test).
    int nres = 0, np = 0;
    const long before = gAllocations;
    EFFIT(1, ws.b, nullptr, SER.NSERIE, resid, nres, np);
    state.counters["allocations/pass"] = static_cast<double>(gAllocations - before);
    state.counters["allocations/call"] = static_cast<double>(allocations) / static_cast<double>(rounds);
    state.counters["sse"] = sse;
}

void BM_EstnlsAirline(benchmark::State& state) { run(state, airlineModel); }
void BM_EstnlsTransfer3x500(benchmark::State& state) { run(state, transferModel); }
void BM_EstnlsPulses40x3000(benchmark::State& state) { run(state, interventionModel); }
void BM_EstnlsWide149x300(benchmark::State& state) { run(state, wideModel); }

}  // namespace

BENCHMARK(BM_EstnlsAirline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EstnlsTransfer3x500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EstnlsPulses40x3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EstnlsWide149x300)->Unit(benchmark::kMillisecond);
