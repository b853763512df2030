// The aggregation of the fifty simulated children of
// tests/fixtures/batch/agg50 (the parent built, both levels run, reconciled
// bottom-up, the children put back) against 51 separate runs of the same
// problem sets through the same run core.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "batch/aggregation/agg_run.h"
#include "batch/aggregation/parent_build.h"
#include "batch/batch_data.h"
#include "bench/rules_without_detection.h"
#include "platform/forms/application.h"

namespace {

using namespace aggregation;

// Creates the one application object on first use and never deletes it. QApplication keeps
// references to argc and argv, so they are static to outlive this call.
QApplication& app() {
    static int argc = 1;
    static char name[] = "vxbench";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

QStringList children() {
    QStringList names;
    // Two digits with a leading zero: S01.ASC to S50.ASC.
    for (int k = 1; k <= 50; ++k) names << QStringLiteral("S%1.ASC").arg(k, 2, 10, QLatin1Char('0'));
    return names;
}

// A run folder with the engine host, its rules, the children and their parent.
AggRunSetup prepare(const QString& root) {
    QFile::link(QStringLiteral(VX_APP_DIR "/zododedur"), root + QStringLiteral("/zododedur"));
    QDir().mkpath(root + QStringLiteral("/DATA"));
    QDir().mkpath(root + QStringLiteral("/OUTPUT"));
    QFile rules(root + QStringLiteral("/ENGINE.GO"));
    if (rules.open(QIODevice::WriteOnly)) rules.write(QByteArray::fromStdString(vxbench::rulesWithoutDetection()));
    for (const QString& name : children())
        QFile::copy(QStringLiteral(VX_EXAMPLES "/../tests/fixtures/batch/agg50/") + name, root + QStringLiteral("/DATA/") + name);
    // The application path and the batch data are shared by the whole process; both are set anew
    // here so that an iteration does not work in the folder of an earlier one.
    forms::App().Path = root;
    BatchData& d = batchData();
    d = BatchData{};
    d.bCommandLine = true;
    d.sOutputPath = root + QStringLiteral("/OUTPUT/");
    AggRunSetup setup;
    setup.appFolder = root + QLatin1Char('/');
    setup.chosen = children();
    setup.forecasts = 12;
    setup.run.inputFolder = root + QStringLiteral("/DATA/");
    setup.run.outputFolder = d.sOutputPath;
    setup.run.projectStem = QStringLiteral("SIM");
    setup.run.noGraphs = true;
    setup.run.wait.headless = true;
    setup.params.setChecked(QStringLiteral("chkPtoC"), true);
    setup.params.setChecked(QStringLiteral("chkTempNo"), true);
    // The header found here steers the reading of the values, and the parent is written from the
    // values read, so the three calls must stay in this order.
    const ChildCheck check = checkChildren(setup.run.inputFolder, setup.chosen);
    setup.header = check.header;
    AggValues values;
    QString why;
    readChildValues(setup.run.inputFolder, setup.chosen, check.header.nob.toInt(), values, why);
    writeParent(setup.run.inputFolder, check.header, QStringLiteral("12"), {}, values.parent, false, why);
    return setup;
}

void BM_Aggregation50Children(benchmark::State& state) {
    app();
    for (auto _ : state) {
        QTemporaryDir folder;
        AggRunSetup setup = prepare(folder.path());
        QString why;
        // Preparing the folder and writing the parameters come before the clock starts, so neither
        // counts in the time.
        writeParams(setup.appFolder, setup.params, why);
        QElapsedTimer clock;
        clock.start();
        const AggRunResult r = runAggregation(setup);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);
        // 1 for a finished run, 0 for any other end; the separate runs below count up to 51
        // instead.
        state.counters["finished"] = r.end == AggRunResult::End::Finished;
    }
}

void BM_SeparateRuns51(benchmark::State& state) {
    app();
    for (auto _ : state) {
        QTemporaryDir folder;
        const AggRunSetup setup = prepare(folder.path());
        QStringList files = children();
        // The parent file that prepare wrote joins the 50 children, which makes the 51 runs.
        files.prepend(QLatin1String(PARENT_FILE));
        int succeeded = 0;
        QElapsedTimer clock;
        clock.start();
        for (const QString& file : files) {
            const ParentChildResult r = runProblemSets({file}, setup.run);
            // Each call was given one file, so its outcome is the first; the empty test guards the
            // index.
            succeeded += !r.outcomes.empty() && r.outcomes[0] == EngineRunOutcome::Succeeded;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);
        state.counters["finished"] = succeeded;
    }
}

}  // namespace

// One iteration is a whole set of runs in a fresh temporary folder; the manual time replaces the
// loop's own, which would include preparing that folder.
BENCHMARK(BM_Aggregation50Children)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeparateRuns51)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
