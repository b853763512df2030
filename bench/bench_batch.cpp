// A batch project of copies of the example problem set run without a window,
// against vxrun on the same file: the per-series cost of the batch run (its
// checks, the server hand-over, the result files) over the engine's own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "batch/batch_data.h"
#include "batch/project/cBatchFile.h"
#include "batch/run/run_driver.h"
#include "bench/rules_without_detection.h"
#include "platform/forms/application.h"

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "vxbench";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

void writeRules(const QString& folder, const char* name) {
    QFile rules(folder + QLatin1Char('/') + QLatin1String(name));
    if (rules.open(QIODevice::WriteOnly)) rules.write(QByteArray::fromStdString(vxbench::rulesWithoutDetection()));
}

// The whole project per iteration; the time reported is per series.
void BM_BatchProjectPerSeries(benchmark::State& state) {
    app();
    const int copies = static_cast<int>(state.range(0));
    for (auto _ : state) {
        QTemporaryDir folder;
        const QString root = folder.path();
        QFile::link(QStringLiteral(VX_APP_DIR "/zododedur"), root + QStringLiteral("/zododedur"));
        QDir().mkpath(root + QStringLiteral("/DATA"));
        QDir().mkpath(root + QStringLiteral("/OUTPUT"));
        writeRules(root, "ENGINE.GO");
        cBatchFile project;
        project.BatchName = QStringLiteral("COPIES.xml");
        project.setInDirectory(root + QStringLiteral("/DATA"));
        project.setOutDirectory(root + QStringLiteral("/DATA"));
        for (int k = 0; k < copies; ++k) {
            const QString name = QStringLiteral("AIR%1.ASC").arg(k, 3, 10, QLatin1Char('0'));
            QFile::copy(QStringLiteral(VX_EXAMPLES "/AIRLINE.ASC"), root + QStringLiteral("/DATA/") + name);
            project.Add_File(name, 0, 0, QString());
        }
        forms::App().Path = root;
        BatchData& d = batchData();
        d = BatchData{};
        d.bCommandLine = true;
        d.sOutputPath = root + QStringLiteral("/OUTPUT/");
        QElapsedTimer clock;
        clock.start();
        const batchrun::RunSummary summary =
            batchrun::runProject(project, root + QStringLiteral("/DATA/COPIES.xml"), batchrun::RunOptions{}, nullptr);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9 / copies);
        state.counters["finished"] = summary.finished;
    }
}

// vxrun on the same file and rules, one run per iteration.
void BM_VxrunPerSeries(benchmark::State& state) {
    app();
    for (auto _ : state) {
        QTemporaryDir folder;
        writeRules(folder.path(), "ENGINE.GO");
        QElapsedTimer clock;
        clock.start();
        QProcess vxrun;
        vxrun.start(QStringLiteral(VX_APP_DIR "/vxrun"),
                    {QStringLiteral(VX_EXAMPLES "/AIRLINE.ASC"), QStringLiteral("--folder"), folder.path()});
        vxrun.waitForFinished(-1);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);
        state.counters["exit"] = vxrun.exitCode();
    }
}

}  // namespace

BENCHMARK(BM_BatchProjectPerSeries)->Arg(100)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VxrunPerSeries)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
