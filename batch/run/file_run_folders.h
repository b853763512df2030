// The run folders of a project whose files run at once: one fresh folder a
// file, made on other threads from a seed of what the application folder held
// for the engine when the run began, and the engine's cross-series summaries
// of each run gathered back into the application folder in list order, so
// that they read as after one run after another in the application folder.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThreadPool>
#include <future>
#include <map>
#include <vector>

namespace batchrun {

class FileRunFolders {
public:
    FileRunFolders();
    // False when no folder short enough for the engine can be made.
    bool usable() const;
    // Starts making the run folder of file `index` on another thread, so that
    // `make` finds it made. The first call seeds the run from the application
    // folder's files (the summaries aside): the folders do not see what the
    // run itself writes there meanwhile.
    void prepare(int index) const;
    // The fresh run folder of file `index`; empty, with `error` set, when it
    // cannot be made.
    QString make(int index, QString& error) const;
    // Deletes the run folder of file `index` on another thread: the next
    // files go on meanwhile. The folders are gone when this is destroyed.
    void remove(int index) const;
    // No engine runs any more: the folders still to delete go on every core.
    void removeOnEveryCore() const;

private:
    struct Made {
        QString path, error;
    };
    struct SeedFile {
        QString from;  // a program in the application folder, linked; else the seed's copy
        QString name;
        bool link = false;
    };
    QString folder(int index) const;
    void seed() const;
    Made makeNow(int index) const;
    QTemporaryDir root_;
    mutable bool seeded_ = false;
    mutable QString seedError_;
    mutable std::vector<SeedFile> seed_;
    // After root_ and the seed: waited for before they go.
    mutable QThreadPool removals_;
    mutable QThreadPool makers_;
    mutable std::map<int, std::shared_future<Made>> prepared_;
};

// Adds the summary lines the run in `runFolder` wrote to the application
// folder's summaries, as the engine adds them there; failed actions are listed.
QStringList gatherSummaries(const QString& runFolder);

// True when the application folder holds a rule whose summary merges every
// series with the earlier ones (the intervention rankings, the pooled
// coefficients): such a project runs one file at a time.
bool summariesNeedOneAtATime();

}  // namespace batchrun
