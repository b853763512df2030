// One step of a file's handling done on a thread of its own while the window
// thread goes on starting the next engines: started, then waited for within
// the window thread's event loop, whose wait it ends once it is done.
#pragma once

#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <exception>
#include <functional>

class QEventLoop;

namespace batchrun {

class BackgroundStep {
public:
    BackgroundStep();
    // Waits for the step under way.
    ~BackgroundStep();
    BackgroundStep(const BackgroundStep&) = delete;
    BackgroundStep& operator=(const BackgroundStep&) = delete;

    // Starts `work`; one step at a time, the previous one finished.
    void start(std::function<void()> work);
    // True when no step is under way, or the one started is done.
    bool done() const;
    // While set, `loop` (of the window thread) is ended when the step is done.
    void setWaitingLoop(QEventLoop* loop);
    // Waits for the step; what it threw is thrown here.
    void finish();

private:
    QObject windowSide_;  // made on the window thread: the step's end is told there
    QEventLoop* waiting_ = nullptr;
    std::atomic<bool> done_{true};
    std::exception_ptr failure_;
    QThreadPool thread_;  // last: waited for before the rest goes
};

}  // namespace batchrun
