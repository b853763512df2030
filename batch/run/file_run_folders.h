// The run folders of a project whose files run at once: one fresh folder a
// file, seeded with what the application folder holds for the engine, and the
// engine's cross-series summaries of each run gathered back into the
// application folder in list order, so that they read as after one run after
// another in the application folder.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThreadPool>

namespace batchrun {

class FileRunFolders {
public:
    FileRunFolders();
    // False when no folder short enough for the engine can be made.
    bool usable() const;
    // A fresh run folder for file `index` with the application folder's
    // files (the summaries aside); empty, with `error` set, when it cannot be made.
    QString make(int index, QString& error) const;
    // Deletes the run folder of file `index` on another thread: the next
    // files go on meanwhile. The folders are gone when this is destroyed.
    void remove(int index) const;
    // No engine runs any more: the folders still to delete go on every core.
    void removeOnEveryCore() const;

private:
    QString folder(int index) const;
    QTemporaryDir root_;
    mutable QThreadPool removals_;  // after root_: waited for before root_ goes
};

// Adds the summary lines the run in `runFolder` wrote to the application
// folder's summaries, as the engine adds them there; failed actions are listed.
QStringList gatherSummaries(const QString& runFolder);

// True when the application folder holds a rule whose summary merges every
// series with the earlier ones (the intervention rankings, the pooled
// coefficients): such a project runs one file at a time.
bool summariesNeedOneAtATime();

}  // namespace batchrun
