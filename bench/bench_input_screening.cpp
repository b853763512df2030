// Screening of 50 candidate inputs on 200 observations, of which two drive
// the output: each input's own model, the cross correlations, the ranking,
// the removal of the weakest and the starting model of the survivors.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/control/catalogue.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/makefdat.h"
#include "engine/data/series_table.h"
#include "engine/forecast/report_state.h"
#include "engine/identify/input_screening.h"

using namespace tamberly;

namespace {

constexpr int kObservations = 200;
constexpr int kInputs = 50;

// The generator is seeded afresh on every call, so each round screens identical numbers.
void loadSeries() {
    std::mt19937 generator(20261217);
    std::normal_distribution<double> shock(0.0, 1.0);
    const int nser = kInputs + 1;
    std::vector<double> y(kObservations, 20.0);
    SER.NSERIE = SER.NSERIN = nser;
    SER.NINP = kInputs;
    SER.NOB = kObservations;
    SER.NPER = 1;
    SER.IYEAR0 = 2000;
    SER.IPER0 = 0;
    for (int i = 1; i <= nser; ++i) {
        SER.ITYP(i) = 0;
        SER.ISERNO(i) = i;
        SER.SERNAM(i) = text::fixed(i < nser ? "CAND" + std::to_string(i) : "OUTPUT", NAME_LENGTH);
        // The output, last of the 51 series, gets only its name and number here. Its values must
        // wait until inputs 7 and 31 have been added into y.
        if (i == nser) break;
        for (int t = 1; t <= kObservations; ++t) {
            const double v = 10.0 + shock(generator);
            SER.XVAL(t, i) = v;
            // The output is 20 + 2 x7 - 1.5 x31 plus a small noise. With both inputs at their mean
            // of 10 that is 20 + 20 - 15 = 25. The other 48 inputs have no part in it.
            if (i == 7) y[t - 1] += 2.0 * v;
            if (i == 31) y[t - 1] -= 1.5 * v;
        }
    }
    // Must come before copyValuesToRaw and MAKEFDAT, so that the output column is filled when they
    // run.
    for (int t = 1; t <= kObservations; ++t) SER.XVAL(t, nser) = y[t - 1] + 0.3 * shock(generator);
    setOutputStem("OUTPUT");
    copyValuesToRaw();
    MAKEFDAT(1);
    // The report templates and catalogues the run initialisation builds.
    MAKEBJ1A();
    MAKEBJ1B();
    MAKEBJ1C();
    GETCONM(1, 1);
    setForecastCount(0);
}

}  // namespace

static void BM_ScreeningFiftyInputs(benchmark::State& state) {
    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vxbench-screening";
    std::filesystem::create_directories(folder);
    // The log is opened by a relative name, so the folder has to be changed first for the file to
    // land in the temporary one.
    std::filesystem::current_path(folder);
    TRC.LUTRC = LU_RUNLOG;
    io::open(LU_RUNLOG, "VELTRIX.TXT");
    int kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        IRETC = RC_OK;
        // Screening drops series from the shared table, so the full set of 50 inputs is loaded
        // again before each round, with the clock stopped.
        loadSeries();
        state.ResumeTiming();
        KITCHSNK(0);
        // NSERIE counts the output as well, hence the one taken off.
        kept = SER.NSERIE - 1;
    }
    if (IRETC != RC_OK) state.SkipWithError("screening failed");
    state.SetLabel("inputs kept " + std::to_string(kept));
    // The order matters: the files are closed and the previous folder is current again before the
    // temporary folder is deleted.
    io::closeAll();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ScreeningFiftyInputs)->Unit(benchmark::kMillisecond);
