/*
 * Carries one engine run from its inputs to its outcome. The EngineRun constructor clears leftover
 * files, hands the inputs to an automation server and starts it; a wait follows, with or without a
 * window, and outcome() then sorts the end into cancelled, server gone or finished, reading the
 * results only in the last case. The engine's signal sets engineDone_, which the waits and
 * outcome() share. runEngineOnce() does all this in sequence, and for a run in the application
 * folder it also keeps copies of two files there and puts them back.
 */
#include "batch/run/engine_call.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>

#include "common/forecast/frmProgress.h"
#include "common/foundation/file_routines.h"
#include "platform/automation/CreateObject.h"
#include "platform/automation/clZODOdedur.h"
#include "platform/forms/application.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/window_services.h"

namespace batchrun {
namespace {

QString app(const char* name) { return forms::appFile(QLatin1String(name)); }

void backUp(const char* file, const char* backup) {
    if (!FileExists(app(file))) return;
    // QFile::copy does not overwrite an existing file, so the old backup has to go first.
    QFile::remove(app(backup));
    QFile::copy(app(file), app(backup));
}

// A backup whose copy-back fails stays, so the user's file is never lost.
void restore(const char* backup, const char* file) {
    if (!FileExists(app(backup))) return;
    QFile::remove(app(file));
    if (QFile::copy(app(backup), app(file))) QFile::remove(app(backup));
}

QString inFolder(const QString& folder, const char* name) {
    return folder.isEmpty() ? app(name) : QDir(folder).filePath(QLatin1String(name));
}

void handOver(automation::clZODOdedur& e, const EngineInputs& in, const QString& runFolder) {
    using R = automation::clZODOdedur::Reals;
    e.setCaller(in.caller);
    e.setObjectives({in.objectives.begin(), in.objectives.end()});
    e.setDataProp({in.dataProp.begin(), in.dataProp.end()});
    e.setDataName(in.names);
    e.setDataType(in.types);
    e.setHistData(in.hist);
    e.setFutData(in.future);
    e.setRetData(in.retained);
    e.setRunFolder(runFolder.isEmpty() ? forms::App().Path : runFolder);
    e.setModelP(automation::clZODOdedur::Int16s(20, 0));
    // The server widens every array to the engine's capacity and sends back
    // as much as it was given: the batch asks back only what it reads. The
    // model's and the equation's lines are in the engine's report files; the
    // fit, the residuals and the adjusted values are drawn over the file's
    // observations.
    e.setModelLines({});
    e.setEquationLines({});
    e.setForecasts(R(1800, 0.0));
    // The lower bound of 0 comes before the cast: a negative count would otherwise turn into a
    // huge unsigned size.
    const std::size_t observations = static_cast<std::size_t>(std::max<int16_t>(0, in.prop(5)));
    e.setFittedValues(R(observations, 0.0));
    e.setResiduals(R(observations, 0.0));
    e.setAdjustedValues(R(observations, 0.0));
    e.setXinterv(R(745, 0.0));
    e.setStatistics(R(20, 0.0));
    e.setLargeEngine(true);
}

void fetch(const automation::clZODOdedur& e, EngineResults& r) {
    r.dataProp = e.DataProp();
    r.hist = e.HistData();
    r.modelP = e.ModelP();
    r.forecasts = e.Forecasts();
    r.modelLines = e.ModelLines();
    r.fitted = e.FittedValues();
    r.residuals = e.Residuals();
    r.adjusted = e.AdjustedValues();
    r.interventions = e.Xinterv();
    r.equationLines = e.EquationLines();
    r.statistics = e.Statistics();
    r.names = e.DataName();
    r.future = e.FutData();
    r.retained = e.RetData();
}

}  // namespace

void writeStopRequest(const QString& runFolder) {
    QFile file(inFolder(runFolder, "KILLFREE.ZMT"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(" Outahere\r\n");
}

// Gives the name of the last series, counting from 1: a count of 3 reads names[2]. A count below 1
// or beyond the names gives an empty string. trimmed() does not remove a closing NUL character, so
// that is cut separately.
QString returnedSeriesName(const std::vector<std::string>& names, int16_t seriesCount) {
    if (seriesCount < 1 || static_cast<std::size_t>(seriesCount) > names.size()) return {};
    QString name = QString::fromStdString(names[static_cast<std::size_t>(seriesCount - 1)]).trimmed();
    if (name.endsWith(QChar(0))) name.chop(1);
    return name;
}

EngineRun::EngineRun(const EngineInputs& in, const QString& runFolder) : runFolder_(runFolder) {
    // A table left by the previous file must not pass for this file's.
    removeIfPresent(inFolder(runFolder, "VX50PRO.123"));
    // The same file name serves as the stop request of writeStopRequest(), so one left by an
    // earlier run is removed before this engine starts.
    removeIfPresent(inFolder(runFolder, "KILLFREE.ZMT"));
    try {
        engine_ = automation::as<automation::clZODOdedur>(automation::CreateObject(QStringLiteral("ZODOdedur.clZODOdedur")));
        handOver(*engine_, in, runFolder);
        // Connected before Run(), so that an end signalled early is not missed. The lambda holds
        // this object's address, so the object has to stay where it is while the engine can
        // signal.
        QObject::connect(engine_.get(), &automation::clZODOdedur::EngineReady, [this] { engineDone_ = true; });
        engine_->Run();
    } catch (const forms::RuntimeError& error) {
        // A failed start does not leave the constructor as an exception: without an engine ended()
        // is true at once, and outcome() reports ServerGone with this message.
        message_ = error.description();
        engine_.reset();
    }
}

EngineRun::~EngineRun() = default;

bool EngineRun::ended() const { return !engine_ || engineDone_ || !engine_->failure().isEmpty(); }

void EngineRun::waitForEnd(int limitMs) {
    if (!ended()) engine_->waitForEnd(limitMs);
}

// Without an engine nothing is connected and `then` is never called, so a caller has to ask
// ended() too. Both signals can arrive for one run, so `then` must bear being called twice.
void EngineRun::whenEnded(QObject* context, const std::function<void()>& then) const {
    if (!engine_) return;
    // The result comes before the host has ended; a failed host ends without one.
    QObject::connect(engine_.get(), &automation::clZODOdedur::EngineReady, context, then);
    QObject::connect(engine_.get(), &automation::ServerObject::ended, context, then);
}

void EngineRun::waitHeadless(bool& bCancel, int stopWaitSeconds) {
    QElapsedTimer sinceStop;
    while (!ended()) {
        // Waiting in slices of 200 ms lets bCancel be looked at in between. A wait that returns
        // true without EngineReady leaves the loop, and outcome() then reports ServerGone unless
        // the run was cancelled.
        if (engine_->waitForEnd(200) && !engineDone_) break;
        // The timer becomes valid with the first request, so the stop file is written once and the
        // grace period is not restarted on later rounds.
        if (bCancel && !sinceStop.isValid()) {
            writeStopRequest(runFolder_);
            sinceStop.start();
        }
        // Once the grace period is over the host is ended by force: with 5 seconds, after more
        // than 5000 ms. The widening to 64 bits comes before the multiplication, which could
        // overflow an int.
        if (sinceStop.isValid() && sinceStop.elapsed() > qint64(stopWaitSeconds) * 1000) {
            engine_->endHost();
            break;
        }
    }
}

void EngineRun::waitWithProgress(bool& bCancel, const WaitSettings& wait) {
    if (!engine_) return;
    frmProgress progress(engineDone_, bCancel, wait.parent);
    progress.stopWaitSeconds = wait.stopWaitSeconds;
    progress.closeAfterSeconds = 3;
    progress.setEngine(engine_.get());
    forms::showModal(progress);
    forms::DoEvents();
}

EngineOutcome EngineRun::outcome(bool cancelled) {
    EngineOutcome out;
    out.message = message_;
    // Cancelling is tested first, so a run that finished just before the cancel still counts as
    // cancelled and its results are not fetched.
    if (cancelled) {
        // Only the server this run started is ended.
        if (engine_) engine_->endHost();
        out.end = EngineOutcome::End::Cancelled;
        return out;
    }
    // A result alone is not enough: a failure reported by the engine turns even a run that
    // signalled EngineReady into ServerGone.
    if (!engine_ || !engineDone_ || !engine_->failure().isEmpty()) {
        if (engine_ && !engine_->failure().isEmpty()) out.message = engine_->failure();
        if (out.message.isEmpty()) out.message = QStringLiteral("the server process has gone");
        out.end = EngineOutcome::End::ServerGone;
        return out;
    }
    try {
        fetch(*engine_, out.results);
        out.returnCode = engine_->ReturnCode();
    } catch (const forms::RuntimeError& error) {
        // Reading the results can itself fail. The engine's own failure text is preferred to the
        // error's, and out.results may be partly filled here, so callers go by `end`.
        out.message = engine_->failure().isEmpty() ? error.description() : engine_->failure();
        out.end = EngineOutcome::End::ServerGone;
        return out;
    }
    out.runSeriesName = returnedSeriesName(out.results.names, out.results.dataProp.empty() ? 0 : out.results.dataProp[0]);
    out.end = EngineOutcome::End::Finished;
    return out;
}

EngineOutcome runEngineOnce(const EngineInputs& in, bool& bCancel, const WaitSettings& wait, const QString& runFolder) {
    const bool inAppFolder = runFolder.isEmpty();
    // The copies have to be made before EngineRun is constructed, since its constructor already
    // starts the engine. A run with a folder of its own skips both the backup and the restore.
    if (inAppFolder) {
        backUp("STARTMOD.123", "STARTMOD.RWF");
        backUp("ENGINE.GO", "ENGINE.RWF");
    }
    EngineRun run(in, runFolder);
    if (wait.headless) run.waitHeadless(bCancel, wait.stopWaitSeconds);
    else run.waitWithProgress(bCancel, wait);
    if (inAppFolder) {
        restore("STARTMOD.RWF", "STARTMOD.123");
        restore("ENGINE.RWF", "ENGINE.GO");
    }
    return run.outcome(bCancel);
}

}  // namespace batchrun
