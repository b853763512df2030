#include "batch/run/graph_jobs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <chrono>

#include "platform/chart/GraphControl.h"

namespace batchrun {

// The images are drawn on the application's shared pool, at most `threads`
// at once: the raster engine splits a large fill over that pool again unless
// it runs on it, and with every core busy the split only costs (a sixth more
// of the images' time, in waits and wake-ups).
GraphJobs::GraphJobs(int threads)
    : threads_(std::max(1, threads)), pool_(*QThreadPool::globalInstance()), sharedMaximum_(pool_.maxThreadCount()) {
    pool_.setMaxThreadCount(threads_);
}

GraphJobs::~GraphJobs() {
    for (Pending& p : pending_) p.drawn.wait();
    pool_.setMaxThreadCount(sharedMaximum_);
}

void GraphJobs::add(const QString& entry, modMakeGraphs::LastRun run, const QString& base, std::function<void(bool written)> after) {
    // Drawn images wait for their turn, a bounded number.
    while (static_cast<int>(pending_.size()) >= 2 * threads_) settleFront();
    Pending p;
    p.entry = entry.trimmed();
    p.job = std::make_unique<modMakeGraphs::GraphJob>(std::move(run), base, spare_);
    auto done = std::make_shared<std::promise<void>>();
    p.drawn = done->get_future();
    p.after = std::move(after);
    modMakeGraphs::GraphJob* job = p.job.get();
    pending_.push_back(std::move(p));
    // Each image on a thread of its own: the last file's images are not
    // drawn one after another. The job is drawn once every image is, the
    // first failure then told.
    struct Progress {
        std::atomic<std::size_t> left{modMakeGraphs::GraphJob::kImages};
        std::mutex guard;
        std::exception_ptr failure;
    };
    auto progress = std::make_shared<Progress>();
    for (std::size_t image = 0; image < modMakeGraphs::GraphJob::kImages; ++image) {
        pool_.start([job, done, progress, image] {
            try {
                job->draw(image);
            } catch (...) {
                const std::lock_guard lock(progress->guard);
                if (!progress->failure) progress->failure = std::current_exception();
            }
            if (progress->left.fetch_sub(1) != 1) return;
            if (progress->failure) done->set_exception(progress->failure);
            else done->set_value();
        });
    }
}

void GraphJobs::settleFront() {
    Pending p = std::move(pending_.front());
    pending_.pop_front();
    p.drawn.get();
    const bool written = p.job->settle();
    p.job->handBack(spare_);
    if (p.after) p.after(written);
}

void GraphJobs::settle(bool all) {
    while (!pending_.empty() &&
           (all || pending_.front().drawn.wait_for(std::chrono::seconds(0)) == std::future_status::ready))
        settleFront();
}

void GraphJobs::settleThrough(const QString& entry) {
    const auto last = std::find_if(pending_.rbegin(), pending_.rend(), [&](const Pending& p) { return p.entry == entry.trimmed(); });
    for (auto left = std::distance(last, pending_.rend()); left > 0; --left) settleFront();
}

}  // namespace batchrun
