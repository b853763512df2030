#include "batch/run/graph_jobs.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <exception>
#include <mutex>

#include "platform/chart/GraphControl.h"

namespace batchrun {

using modMakeGraphs::GraphJob;

// A job's images, each drawn and then written once its file's turn has
// come, by whichever of the two comes last; the first failure is told when
// every image is written.
struct GraphJobs::Progress {
    std::mutex guard;
    bool released = false;
    std::array<bool, GraphJob::kImages> drawn{};
    std::size_t drawing = GraphJob::kImages, writing = GraphJob::kImages;
    std::exception_ptr failure;
    std::promise<void> allDrawn, allWritten;
};

// The images are drawn on the application's shared pool, at most `threads`
// at once: the raster engine splits a large fill over that pool again unless
// it runs on it, and with every core busy the split only costs (a sixth more
// of the images' time, in waits and wake-ups).
GraphJobs::GraphJobs(int threads)
    : threads_(std::max(1, threads)), pool_(*QThreadPool::globalInstance()), sharedMaximum_(pool_.maxThreadCount()) {
    pool_.setMaxThreadCount(threads_);
}

GraphJobs::~GraphJobs() {
    for (Pending& p : pending_) p.written.wait();
    for (auto& [index, started] : ahead_) started.progress->allDrawn.get_future().wait();
    pool_.setMaxThreadCount(sharedMaximum_);
}

GraphJobs::Started GraphJobs::draw(modMakeGraphs::LastRun run, const QString& base) {
    Started s{std::make_unique<GraphJob>(std::move(run), base, spare_), std::make_shared<Progress>()};
    // Each image on a thread of its own: the last file's images are not
    // drawn one after another.
    for (std::size_t image = 0; image < GraphJob::kImages; ++image) {
        pool_.start([this, job = s.job.get(), progress = s.progress, image] {
            try {
                job->draw(image);
            } catch (...) {
                const std::lock_guard lock(progress->guard);
                if (!progress->failure) progress->failure = std::current_exception();
            }
            bool writeNow = false;
            {
                const std::lock_guard lock(progress->guard);
                progress->drawn[image] = true;
                writeNow = progress->released;
                if (--progress->drawing == 0) progress->allDrawn.set_value();
            }
            if (writeNow) write(job, progress, image);
        });
    }
    return s;
}

void GraphJobs::write(GraphJob* job, const std::shared_ptr<Progress>& progress, std::size_t image) {
    job->write(image);
    const std::lock_guard lock(progress->guard);
    if (--progress->writing != 0) return;
    if (progress->failure) progress->allWritten.set_exception(progress->failure);
    else progress->allWritten.set_value();
}

void GraphJobs::start(int index, modMakeGraphs::LastRun run, const QString& base) {
    if (ahead_.count(index) == 0) ahead_.emplace(index, draw(std::move(run), base));
}

void GraphJobs::add(int index, const QString& entry, modMakeGraphs::LastRun run, const QString& base,
                    std::function<void(bool written)> after) {
    // Written images wait for their turn, a bounded number.
    while (static_cast<int>(pending_.size()) >= 2 * threads_) settleFront();
    Pending p;
    p.entry = entry.trimmed();
    const auto drawnAhead = ahead_.find(index);
    if (drawnAhead != ahead_.end()) {
        p.started = std::move(drawnAhead->second);
        ahead_.erase(drawnAhead);
    } else {
        p.started = draw(std::move(run), base);
    }
    p.written = p.started.progress->allWritten.get_future();
    p.after = std::move(after);
    GraphJob* job = p.started.job.get();
    const std::shared_ptr<Progress> progress = p.started.progress;
    pending_.push_back(std::move(p));
    std::array<bool, GraphJob::kImages> drawn{};
    {
        const std::lock_guard lock(progress->guard);
        progress->released = true;
        drawn = progress->drawn;
    }
    // The images drawn already are written now; the others as they are drawn.
    for (std::size_t image = 0; image < GraphJob::kImages; ++image)
        if (drawn[image]) pool_.start([this, job, progress, image] { write(job, progress, image); });
}

void GraphJobs::settleFront() {
    Pending p = std::move(pending_.front());
    pending_.pop_front();
    p.written.get();
    const bool written = p.started.job->settle();
    p.started.job->handBack(spare_);
    if (p.after) p.after(written);
}

void GraphJobs::settle(bool all) {
    while (!pending_.empty() &&
           (all || pending_.front().written.wait_for(std::chrono::seconds(0)) == std::future_status::ready))
        settleFront();
}

void GraphJobs::settleThrough(const QString& entry) {
    const auto last = std::find_if(pending_.rbegin(), pending_.rend(), [&](const Pending& p) { return p.entry == entry.trimmed(); });
    for (auto left = std::distance(last, pending_.rend()); left > 0; --left) settleFront();
}

}  // namespace batchrun
