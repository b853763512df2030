// Drawing the actuals, fit and forecasts graph of a 10,000-observation
// series with its limits: the fill through the graph object, the picture,
// and the JPEG image file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <cmath>

#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/chart/GraphControl.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/graph/cGraph.h"

namespace {

constexpr int kObservations = 10000, kForecasts = 120;

// QApplication keeps references to argc and argv, so both are static and outlive the call. The
// platform variable has to be set before the application is constructed. The first call builds the
// one instance, and later benchmarks in the process get the same one.
QApplication& offscreenApp() {
    static int argc = 1;
    static char name[] = "vxbench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// A daily-looking series with a weekly cycle, its fit and widening limits.
void fillRun() {
    // Everything here goes into the shared workbench data, not into the scene's own members.
    WorkbenchData& d = wbData();
    d.bGraphByDate = true;
    d.DataProp(1) = 1;
    d.DataProp(2) = 7;
    d.DataProp(5) = kObservations + kForecasts;
    d.iMOdelP(1) = kForecasts;
    d.iMOdelP(5) = kObservations;
    d.iMOdelP(8) = 3 * kForecasts;
    d.dHistDataCopy = tamberly::Vec1<double>(kObservations);
    d.dFitted = tamberly::Vec1<double>(kObservations);
    for (int i = 1; i <= kObservations; ++i) {
        // The fit is the same trend and 7-day cycle without the last term, so actuals and fit
        // differ by at most 15.
        d.dHistDataCopy(i) = 500 + 0.02 * i + 40 * std::sin(2 * M_PI * i / 7) + 15 * std::sin(i * 0.37);
        d.dFitted(i) = 500 + 0.02 * i + 40 * std::sin(2 * M_PI * i / 7);
    }
    // One array holds three blocks of 120: the forecasts at 1 to 120, the lower limits at 121 to
    // 240 and the upper limits at 241 to 360.
    d.dForecasts = tamberly::Vec1<double>(3 * kForecasts);
    for (int k = 1; k <= kForecasts; ++k) {
        const double f = 500 + 0.02 * (kObservations + k) + 40 * std::sin(2 * M_PI * k / 7);
        d.dForecasts(k) = f;
        // The half-width is 15 times the square root of the step: 15 at step 1, 30 at step 4 and
        // 150 at step 100.
        d.dForecasts(kForecasts + k) = f - 3 * std::sqrt(k) * 5;
        d.dForecasts(2 * kForecasts + k) = f + 3 * std::sqrt(k) * 5;
    }
}

// The graph object g holds the addresses of graph and grid. It is declared after them, so it is
// constructed last and destroyed first, and its pointers stay valid for its whole life.
struct Scene {
    GraphControl graph;
    SpreadGrid grid;
    cGraph g;
    Scene() {
        fillRun();
        graph.setObjectName("Graph1");
        graph.resize(1244, 620);
        grid.setMaxCols(1);
        grid.setCellText(1, 0, "DEMAND");
        vxmain().bTrace = false;
        g.gActFitFore = true;
        // These counts must agree with the arrays that fillRun sizes. The forecast lines number
        // 360 because they take in both blocks of limits.
        g.NumberofActualData = kObservations;
        g.NumberofForecastData = kForecasts;
        g.NumberofForecastLines = 3 * kForecasts;
        g.NumberofFittedData = kObservations;
        g.BegYear = 1990;
        g.BegPeriod = 1;
        g.SSeasonality = 7;
        g.ActualsGrid = &grid;
        g.CtrolGraphRefObj = &graph;
    }
};

}  // namespace

static void BM_ActualFitForecastFill(benchmark::State& state) {
    // The application has to exist before the scene constructs its controls, so this call comes
    // first in each of these benchmarks.
    offscreenApp();
    Scene scene;
    // The scene is filled once, outside the timing; each round draws again into the same graph
    // control.
    for (auto _ : state) scene.g.DrawGraph();
}
BENCHMARK(BM_ActualFitForecastFill)->Unit(benchmark::kMillisecond);

static void BM_ActualFitForecastImage(benchmark::State& state) {
    offscreenApp();
    Scene scene;
    for (auto _ : state) {
        scene.g.DrawGraph();
        QImage picture = scene.graph.image();
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_ActualFitForecastImage)->Unit(benchmark::kMillisecond);

static void BM_ActualFitForecastJpegFile(benchmark::State& state) {
    offscreenApp();
    Scene scene;
    // Every round writes to this same path in the temporary folder, and the file is removed once
    // after the loop.
    const QString path = QDir::temp().filePath("vxbench-ACCFF.JPG");
    for (auto _ : state) {
        scene.g.DrawGraph();
        if (!scene.graph.writeImage(path)) state.SkipWithError("the image file was not written");
    }
    QFile::remove(path);
}
BENCHMARK(BM_ActualFitForecastJpegFile)->Unit(benchmark::kMillisecond);
