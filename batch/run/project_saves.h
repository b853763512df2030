// The project file saved after each file of a run without the window thread
// writing it: the project as it stands is handed over and written on a thread
// of its own. A save handed over while another is being written waits, and a
// later one takes its place, so the file on disk is never more than the
// write under way and one waiting save behind the run; a save whose text is
// the one last written is not written again.
#pragma once

#include <QString>
#include <QStringList>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "batch/project/cBatchFile.h"

namespace batchrun {

class ProjectSaves {
public:
    explicit ProjectSaves(QString path);
    // Writes what is still waiting.
    ~ProjectSaves();
    ProjectSaves(const ProjectSaves&) = delete;
    ProjectSaves& operator=(const ProjectSaves&) = delete;

    // Hands over `project` as it stands; gives the failures of the earlier
    // saves not yet told ("Error #" number ": " description).
    QStringList save(const cBatchFile& project);
    // Waits until every save handed over is on disk (or failed); gives the
    // failures not yet told.
    QStringList finish();

private:
    void writeSaves();

    const QString path_;
    std::mutex guard_;
    std::condition_variable changed_;
    std::optional<cBatchFile> waiting_;  // the latest project handed over, not yet taken
    bool writing_ = false;
    bool ending_ = false;
    QStringList failures_;
    cBatchFile saving_;  // the writer's own: it keeps the elements its saves wrote
    std::thread writer_;  // last: started once the rest is made
};

}  // namespace batchrun
