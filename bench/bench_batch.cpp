// Batch projects of copies of the example problem set run without a window:
// the per-series cost of the batch run (its checks, the server hand-over,
// the result files, the graph images) over the engine's own, how a project
// scales with the files it runs at once, and what the run's removal of a name
// its folder lacks costs while results are placed there.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <cstdlib>
#include <sys/resource.h>
#include <thread>
#include <vector>

#include "batch/batch_data.h"
#include "batch/project/cBatchFile.h"
#include "batch/run/make_graphs.h"
#include "batch/run/run_driver.h"
#include "bench/airline_images_run.h"
#include "bench/rules_without_detection.h"
#include "common/foundation/file_routines.h"
#include "platform/forms/application.h"

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "vxbench";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// The rules of a project: the default ones with a fixed seed, or the
// default ones without the search for interventions.
enum class Rules { Default, WithoutDetection };

void writeRules(const QString& folder, Rules rules) {
    if (rules == Rules::WithoutDetection) {
        writeFile(folder + QStringLiteral("/ENGINE.GO"), QByteArray::fromStdString(vxbench::rulesWithoutDetection()));
        return;
    }
    QFile defaults(QStringLiteral(VX_RULES));
    if (defaults.open(QIODevice::ReadOnly)) writeFile(folder + QStringLiteral("/ENGINE.GO"), defaults.readAll());
    writeFile(folder + QStringLiteral("/SEED.ZMT"), "4711\r\n");
}

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

// CPU seconds (user and system) of this process, or of its ended servers.
double cpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct ProjectRun {
    double wall = 0, ownCpu = 0, serverCpu = 0;  // seconds for the whole project
    double windowCpu = 0;                        // of those of the program, the run's own thread's
    int finished = 0;
};

// A project of `copies` copies of the example run through the batch run as
// the command line runs it, `filesAtOnce` at a time.
ProjectRun runCopies(int copies, int filesAtOnce, bool images, Rules rules) {
    app();
    QTemporaryDir folder;
    const QString root = folder.path();
    QFile::link(QStringLiteral(VX_APP_DIR "/zododedur"), root + QStringLiteral("/zododedur"));
    QDir().mkpath(root + QStringLiteral("/DATA"));
    QDir().mkpath(root + QStringLiteral("/OUTPUT"));
    writeRules(root, rules);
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
    batchrun::RunOptions options;
    options.filesAtOnce = filesAtOnce;
    options.noGraphs = !images;
    const double own = cpuSeconds(RUSAGE_SELF), servers = cpuSeconds(RUSAGE_CHILDREN), window = cpuSeconds(RUSAGE_THREAD);
    QElapsedTimer clock;
    clock.start();
    const batchrun::RunSummary summary = batchrun::runProject(project, root + QStringLiteral("/DATA/COPIES.xml"), options, nullptr);
    ProjectRun run;
    run.wall = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    run.ownCpu = cpuSeconds(RUSAGE_SELF) - own;
    run.serverCpu = cpuSeconds(RUSAGE_CHILDREN) - servers;
    run.windowCpu = cpuSeconds(RUSAGE_THREAD) - window;
    run.finished = summary.finished;
    return run;
}

// The whole project per iteration; the time reported is per series.
void BM_BatchProjectPerSeries(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const ProjectRun run = runCopies(copies, 1, true, Rules::WithoutDetection);
        state.SetIterationTime(run.wall / copies);
        state.counters["finished"] = run.finished;
    }
}

// A 200-file project on 1 to 13 cores (files at once), with the default
// rules. The time is the wall time per file; the counters give the CPU time
// (user and system) per file of the batch program itself and of its engine
// servers, the efficiency against linear (the one-at-a-time wall time over
// the cores times this wall time) and the machine's load when the run began,
// which other programs share. The run's own thread (the window's) settles
// the files in turn while the engines, the images, the run folders, each
// file's placed results and the project's saves go on around it.
double& oneAtATimeWall() {
    static double wall = 0;
    return wall;
}

void BM_BatchProjectScaling(benchmark::State& state) {
    const int cores = static_cast<int>(state.range(0));
    const bool images = state.range(1) != 0;
    constexpr int kCopies = 200;
    double load = 0;
    for (auto _ : state) {
        getloadavg(&load, 1);
        const ProjectRun run = runCopies(kCopies, cores, images, Rules::Default);
        const double perFile = run.wall / kCopies;
        state.SetIterationTime(perFile);
        if (cores == 1 && images) oneAtATimeWall() = perFile;
        state.counters["batch_cpu_ms"] = 1000 * run.ownCpu / kCopies;
        state.counters["engine_cpu_ms"] = 1000 * run.serverCpu / kCopies;
        state.counters["window_cpu_ms"] = 1000 * run.windowCpu / kCopies;
        if (images && oneAtATimeWall() > 0) state.counters["efficiency"] = oneAtATimeWall() / (cores * perFile);
        state.counters["load"] = load;
        state.counters["finished"] = run.finished;
    }
}

// The nine images of one file drawn on this thread, as a one-at-a-time run
// draws them.
void BM_NineImages(benchmark::State& state) {
    app();
    QTemporaryDir folder;
    batchData() = BatchData{};
    modMakeGraphs::setLastRun(vxbench::airlineImagesRun(folder.path() + QLatin1Char('/')));
    for (auto _ : state) benchmark::DoNotOptimize(modMakeGraphs::makeAllGraphs(QStringLiteral("AIRLINE")));
}

// vxrun on the same file and rules, one run per iteration.
void BM_VxrunPerSeries(benchmark::State& state) {
    app();
    for (auto _ : state) {
        QTemporaryDir folder;
        writeRules(folder.path(), Rules::WithoutDetection);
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

// A name the folder lacks removed, as the run removes a file's stale work
// files and error page, while four threads make and delete files in that
// folder, as the results placed during a run do: by the removal alone
// (status_first:0) or by a status call first (1).
void BM_RemoveAbsentName(benchmark::State& state) {
    QTemporaryDir folder;
    const QString absent = folder.path() + QStringLiteral("/AIR000err.html");
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([&stop, path = folder.path() + QStringLiteral("/PLACED%1.TXT").arg(w)] {
            while (!stop) {
                writeFile(path, "x");
                QFile::remove(path);
            }
        });
    for (auto _ : state) {
        if (state.range(0)) removeIfPresent(absent);
        else QFile::remove(absent);
    }
    stop = true;
    for (std::thread& writer : writers) writer.join();
}

}  // namespace

BENCHMARK(BM_BatchProjectPerSeries)->Arg(100)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchProjectScaling)
    ->ArgNames({"cores", "images"})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({2, 1})
    ->Args({4, 1})
    ->Args({8, 1})
    ->Args({13, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveAbsentName)->ArgName("status_first")->Arg(0)->Arg(1);
BENCHMARK(BM_NineImages)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VxrunPerSeries)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
