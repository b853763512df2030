// The intervention candidate search on a 200-observation monthly series
// (AR(1) noise, phi 0.5, with a pulse, a level shift and a seasonal pulse):
// one BBFOUT call on the model residuals with filtered candidate columns,
// and one on the output minus its mean with local trends, whose candidates
// are each scored by a trend fit.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/core/text.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/bbfout.h"

using namespace tamberly;

namespace {

constexpr int kNob = 200;
constexpr int kPeriod = 12;
// Used both to generate the noise and to build the residuals and filter weights of the first
// benchmark, so these stay matched when it changes.
constexpr double kPhi = 0.5;

std::vector<double> monthlySeries() {
    // The fixed seed gives the same series on every call, so both benchmarks search the same data.
    std::mt19937_64 gen(200);
    std::normal_distribution<double> z(0.0, 1.0);
    std::vector<double> y(kNob);
    double noise = 0.0;
    for (int t = 1; t <= kNob; ++t) {
        noise = kPhi * noise + z(gen);
        // The seasonal pulse falls on t = 75, 87 and so on up to 195. At t = 135 it meets the
        // level shift, so the value is 100 + noise + 8.
        y[t - 1] = 100.0 + noise + (t == 50 ? 6.0 : 0.0) + (t >= 130 ? 4.0 : 0.0) +
                   (t >= 75 && (t - 75) % kPeriod == 0 ? 4.0 : 0.0);
    }
    return y;
}

// Clears the shared model, trigger and option areas before filling them. Call setKinds after it,
// since options set earlier are zeroed here.
void loadOutput(const std::vector<double>& y) {
    MODTAB = ModelTable{};
    MODTAB.XLAM.fill(1.0);
    SER.NSERIE = 1;
    SER.NINP = 0;
    SER.NSERIN = 1;
    SER.NOB = kNob;
    SER.NPER = kPeriod;
    SER.ITYP(1) = 0;
    SER.SERNAM(1) = text::fixed("SALES", NAME_LENGTH);
    for (int t = 1; t <= kNob; ++t) SER.XVAL(t, 1) = SER.ZRAW(t) = y[t - 1];
    TRG = TriggerArea{};
    OPT.OPTINT.fill(0);
    OPT.OPTREAL.fill(0.0);
    GETCONM(1, 1);
    OPT.NGROUP = 1;
    OPT.OPTINT(opt::ESTIMATION) = 1;
    OPT.OPTINT(30) = 1;
}

void setKinds(int trends) {
    OPT.OPTINT(opt::MAX_OUTLIERS) = 10;
    OPT.OPTINT(opt::PULSES) = 1;
    OPT.OPTINT(opt::STEPS) = 1;
    OPT.OPTINT(opt::SEASONAL_PULSES) = 1;
    OPT.OPTINT(opt::LOCAL_TRENDS) = trends;
}

void BM_SearchModelResiduals(benchmark::State& state) {
    const std::vector<double> y = monthlySeries();
    loadOutput(y);
    std::vector<double> e(kNob), w(kNob, 0.0);
    // The weights 1, -0.5, 0, 0 and so on are those of the AR(1) filter that yields the residuals
    // below.
    w[0] = 1.0;
    w[1] = -kPhi;
    int found = 0;
    for (auto _ : state) {
        // Rebuilt on each pass because BBFOUT gets a pointer to this buffer. The first value has
        // no predecessor and keeps its whole deviation from 100. The pulse of 6 at t = 50 adds 6
        // there and -3 at t = 51.
        for (int t = 1; t <= kNob; ++t) e[t - 1] = (y[t - 1] - 100.0) - (t > 1 ? kPhi * (y[t - 2] - 100.0) : 0.0);
        setKinds(0);
        SearchRequest rq;
        rq.resid = e.data();
        rq.n = kNob;
        rq.nper = kPeriod;
        rq.filter = 1;
        rq.weights = w.data();
        rq.threshold = 0.06;
        rq.ceiling = 3;
        SearchResult rs;
        BBFOUT(rq, rs);
        found = rs.found.count;
        benchmark::DoNotOptimize(rs.variance);
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_SearchModelResiduals)->Unit(benchmark::kMillisecond);

void BM_SearchWithLocalTrends(benchmark::State& state) {
    const std::vector<double> y = monthlySeries();
    std::vector<double> e(kNob);
    int found = 0;
    for (auto _ : state) {
        // Inside the timed loop, so reloading counts in the result, unlike in the benchmark above.
        loadOutput(y);
        double mean = 0.0;
        for (double v : y) mean += v / kNob;
        for (int t = 0; t < kNob; ++t) e[t] = y[t] - mean;
        setKinds(1);
        SearchRequest rq;
        rq.resid = e.data();
        rq.n = kNob;
        rq.nper = kPeriod;
        rq.threshold = 0.06;
        rq.ceiling = 4;
        SearchResult rs;
        BBFOUT(rq, rs);
        found = rs.found.count;
        // Clears the shared return code so that one search's code does not carry into the next
        // pass.
        IRETC = 0;
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_SearchWithLocalTrends)->Unit(benchmark::kMillisecond);

}  // namespace
