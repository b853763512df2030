// The work files an engine run leaves in a folder of the user's: the files
// that were not there when the run began, those the caller keeps aside, are
// removed again, so the folder holds the user's files and the results only.
#pragma once

#include <QDir>
#include <QSet>
#include <QString>

namespace batchrun {

class EngineLeftovers {
public:
    // Notes the files `folder` holds now.
    explicit EngineLeftovers(const QDir& folder);
    ~EngineLeftovers();
    EngineLeftovers(const EngineLeftovers&) = delete;
    EngineLeftovers& operator=(const EngineLeftovers&) = delete;

    // A result of the run, named as in the folder: it stays.
    void keep(const QString& name);
    // Removes the files that came since, the kept ones aside; later files stay.
    void clear();

private:
    QStringList files() const;
    QDir folder_;
    QSet<QString> before_, kept_;
    bool cleared_ = false;
};

}  // namespace batchrun
