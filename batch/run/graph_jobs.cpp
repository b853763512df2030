#include "batch/run/graph_jobs.h"

#include <algorithm>
#include <chrono>

namespace batchrun {

GraphJobs::GraphJobs(int threads) : threads_(std::max(1, threads)) { pool_.setMaxThreadCount(threads_); }

GraphJobs::~GraphJobs() { pool_.waitForDone(); }

void GraphJobs::add(const QString& entry, modMakeGraphs::LastRun run, const QString& base, std::function<void()> after) {
    // Drawn images wait for their turn, a bounded number.
    while (static_cast<int>(pending_.size()) >= 2 * threads_) settleFront();
    Pending p;
    p.entry = entry.trimmed();
    p.job = std::make_unique<modMakeGraphs::GraphJob>(std::move(run), base);
    auto done = std::make_shared<std::promise<void>>();
    p.drawn = done->get_future();
    p.after = std::move(after);
    modMakeGraphs::GraphJob* job = p.job.get();
    pending_.push_back(std::move(p));
    pool_.start([job, done] {
        try {
            job->draw();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
}

void GraphJobs::settleFront() {
    Pending p = std::move(pending_.front());
    pending_.pop_front();
    p.drawn.get();
    p.job->settle();
    if (p.after) p.after();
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
