/*
 * Runs one piece of work at a time on a single pool thread; an exception is kept there and
 * rethrown to whoever calls finish(), which start() does first.
 */
#include "batch/run/background_step.h"

#include <QEventLoop>

namespace batchrun {

BackgroundStep::BackgroundStep() { thread_.setMaxThreadCount(1); }

BackgroundStep::~BackgroundStep() { thread_.waitForDone(); }

void BackgroundStep::start(std::function<void()> work) {
    finish();
    done_ = false;
    thread_.start([this, work = std::move(work)] {
        try {
            work();
        } catch (...) {
            failure_ = std::current_exception();
        }
        done_ = true;
        // Queued, so waiting_ is read on the thread windowSide_ lives in, not on the pool thread.
        QMetaObject::invokeMethod(&windowSide_, [this] {
            if (waiting_) waiting_->quit();
        }, Qt::QueuedConnection);
    });
}

bool BackgroundStep::done() const { return done_; }

void BackgroundStep::setWaitingLoop(QEventLoop* loop) { waiting_ = loop; }

void BackgroundStep::finish() {
    thread_.waitForDone();
    if (const std::exception_ptr failure = std::exchange(failure_, nullptr)) std::rethrow_exception(failure);
}

}  // namespace batchrun
