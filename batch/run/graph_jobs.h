// The graph images of a run whose files run at once: a job a file, drawn on
// a pool of threads while the run goes on, each settled on the window thread
// in list order (the report tree's flags, the failures told, then what the
// file does after its images).
#pragma once

#include <QThreadPool>
#include <deque>
#include <functional>
#include <future>
#include <memory>

#include "batch/run/make_graphs.h"

namespace batchrun {

class GraphJobs {
public:
    explicit GraphJobs(int threads);
    // Waits for the images still being drawn; what is not settled then is dropped.
    ~GraphJobs();

    // Starts the images of project entry `entry`'s run under `base`; `after`
    // runs when the job is settled, told whether every image was written.
    void add(const QString& entry, modMakeGraphs::LastRun run, const QString& base, std::function<void(bool written)> after);
    // Settles, in order, the jobs whose images are drawn; with `all`, waits for every one.
    void settle(bool all);
    // Settles, in order, every job up to the last one of `entry`, waiting
    // for their images: the report tree finds a file's node by its entry,
    // so an entry listed twice must have its graph nodes before it comes again.
    void settleThrough(const QString& entry);

private:
    struct Pending {
        QString entry;
        std::unique_ptr<modMakeGraphs::GraphJob> job;
        std::future<void> drawn;
        std::function<void(bool written)> after;
    };
    void settleFront();

    int threads_;
    QThreadPool& pool_;
    int sharedMaximum_;
    std::deque<Pending> pending_;
    modMakeGraphs::GraphJob::SpareControls spare_;  // of the jobs settled
};

}  // namespace batchrun
