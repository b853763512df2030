// One problem-set file through the engine server: the starting model and the
// run's rules backed up, a new server with the file's inputs, the run and the
// wait (behind the progress window, or without a window in a command-line
// run), the backups put back, and the results read.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "batch/run/engine_inputs.h"

class QObject;
class QWidget;
namespace automation {
class clZODOdedur;
}

namespace batchrun {

struct EngineOutcome {
    enum class End {
        Finished,   // the run ended and its results were read
        Cancelled,  // the user stopped the run
        ServerGone  // the server could not be created, or went away before its result
    };
    End end = End::ServerGone;
    int16_t returnCode = 0;
    QString message;        // why the server went away
    QString runSeriesName;  // the output series' name as the engine returned it
    EngineResults results;
};

struct WaitSettings {
    bool headless = false;      // no window: a command-line run
    int stopWaitSeconds = 30;   // after the stop request, how long to wait for the server
    QWidget* parent = nullptr;  // of the progress window
};

// One engine run on a server of its own, started at construction, so that
// several runs may go on at once; the caller waits for it (any wait processes
// the events of every run) and then takes its outcome.
class EngineRun {
public:
    // Starts the engine on `in` in `runFolder` (the application folder when empty).
    EngineRun(const EngineInputs& in, const QString& runFolder);
    ~EngineRun();
    EngineRun(const EngineRun&) = delete;
    EngineRun& operator=(const EngineRun&) = delete;

    // The run ended: its result came, its server failed, or it never started.
    bool ended() const;
    // Waits at most `limitMs` for the end, processing events meanwhile.
    void waitForEnd(int limitMs);
    // Calls `then` when the run ends, as long as `context` lives.
    void whenEnded(QObject* context, const std::function<void()>& then) const;
    // Without a window: waits for the end; after a cancel the server gets
    // `stopWaitSeconds` to end its run before its host is ended.
    void waitHeadless(bool& bCancel, int stopWaitSeconds);
    // Behind the modal progress window, whose Cancel sets `bCancel`.
    void waitWithProgress(bool& bCancel, const WaitSettings& wait);
    // After `bCancel` the run's host is ended and the outcome is Cancelled.
    EngineOutcome outcome(bool cancelled);

private:
    QString runFolder_;
    std::unique_ptr<automation::clZODOdedur> engine_;
    bool engineDone_ = false;
    QString message_;
};

// Runs the engine on `in` in `runFolder` (the application folder when empty,
// whose starting model and rules are then backed up around the run);
// `bCancel` is the run's shared cancel flag (the progress window's Cancel sets it).
EngineOutcome runEngineOnce(const EngineInputs& in, bool& bCancel, const WaitSettings& wait, const QString& runFolder = {});

// Asks the running engine to stop: the stop request in its run folder (the
// application folder when empty).
void writeStopRequest(const QString& runFolder = {});

// The output series' name of the returned names: trimmed, a final NUL dropped.
QString returnedSeriesName(const std::vector<std::string>& names, int16_t seriesCount);

}  // namespace batchrun
