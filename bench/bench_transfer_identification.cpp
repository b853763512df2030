// Transfer-function identification of three stochastic inputs on 500
// observations: pre-whitening with the inputs' AR(1) models, the cross
// correlations, the delays and the form search of each input, and the
// residuals of the starting model, as model building runs it with 12 lags.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/identify/transfer_identification.h"
#include "engine/identify/work_space.h"

using namespace tamberly;

namespace {

// Times BJTFID on tables that are simulated once and shared by all iterations. loadSeries writes
// the raw and working series, their names and the inputs' AR(1) models into the global tables, so
// it has to run before the loop. The scratch storage is also cut once and reused, so the timing
// covers identification without its allocation. After the loop the chosen delays are read back
// from MODTAB as the benchmark's label, which shows whether the simulated lags were found.
constexpr int kObservations = 500;
constexpr int kInputs = 3;
constexpr int kLags = 12;
constexpr double kPhi = 0.6;

// Three AR(1) inputs and y = sum of 1.5 x_i(t - i) + white noise, fixed seed.
void loadSeries() {
    std::mt19937 generator(20261218);
    std::normal_distribution<double> shock(0.0, 1.0);
    const int nser = kInputs + 1;
    std::vector<std::vector<double>> x(kInputs, std::vector<double>(kObservations, 0.0));
    for (auto& s : x)
        for (int t = 1; t < kObservations; ++t) s[t] = kPhi * s[t - 1] + shock(generator);
    SER.NSERIE = nser;
    SER.NINP = kInputs;
    SER.NOB = kObservations;
    SER.NPER = 1;
    SER.NSERIN = nser;
    for (int t = 1; t <= kObservations; ++t) {
        double y = shock(generator);
        for (int i = 1; i <= kInputs; ++i) {
            // ZRAW holds the series end to end and counts from 1, while x counts from 0:
            // observation 1 of input 2 goes to ZRAW(501), and the output starts at ZRAW(1501).
            const double v = x[i - 1][t - 1];
            SER.ZRAW((i - 1) * kObservations + t) = v;
            SER.XVAL(t, i) = v;
            // The first i observations have no value i periods back and go without this term; at t
            // = 4, input 3 adds its first value, x[2][0].
            if (t > i) y += 1.5 * x[i - 1][t - 1 - i];
        }
        SER.ZRAW(kInputs * kObservations + t) = y;
        SER.XVAL(t, nser) = y;
    }
    for (int i = 1; i <= nser; ++i) {
        SER.ITYP(i) = 0;
        // The six characters replaced match "INPUT1" to "INPUT4", so the name keeps its
        // NAME_LENGTH; a two-digit series number would lengthen it.
        SER.SERNAM(i) = std::string(NAME_LENGTH, ' ').replace(0, 6, "INPUT" + std::to_string(i));
        MODTAB.XLAM(i) = INPMOD.PWLAM(i) = 1.0;
        if (i == nser) continue;
        INPMOD.NPWFAC(1, i) = 1;
        INPMOD.NPWCOF(1, i) = 1;
        INPMOD.LPWLAG(1, i) = 1;
        INPMOD.PWCOEF(1, i) = kPhi;
    }
    OPT.OPTINT(opt::ESTIMATION) = 1;
}

}  // namespace

static void BM_TransferIdentificationThreeInputs(benchmark::State& state) {
    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vxbench-transfer";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    loadSeries();
    FSV.LUOUT = 14;
    std::vector<double> tables(static_cast<std::size_t>(transferTablesLength(kInputs, kLags, MAXWSER)));
    std::vector<int> sig(kLags + 1);
    const TransferTables t = cutTransferTables(tables.data(), kInputs, kLags, MAXWSER, sig.data());
    for (auto _ : state) {
        // Reset on each pass, so the check after the loop sees the last pass alone.
        IRETC = RC_OK;
        int nlags = kLags, nres = 0;
        BJTFID(1, 1, 1.96, nlags, nres, 1, 0, 0, t, 1);
        benchmark::DoNotOptimize(MODTAB.COEF(1, 1));
    }
    if (IRETC != RC_OK) state.SkipWithError("identification failed");
    std::string delays;
    for (int i = 1; i <= kInputs; ++i) {
        // With one factor in place, its NCOF(1, i) lags come first in LAGS and are stepped over:
        // after 2 coefficients the delay is read at entry 3, without a factor at entry 1.
        const int first = MODTAB.NFAC(1, i) == 1 ? MODTAB.NCOF(1, i) + 1 : 1;
        delays += (i > 1 ? "," : "delays ") + std::to_string(MODTAB.LAGS(first, i));
    }
    state.SetLabel(delays);
    // Leave the scratch folder before deleting it, or the process would be left in a directory
    // that no longer exists.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TransferIdentificationThreeInputs)->Unit(benchmark::kMicrosecond);
