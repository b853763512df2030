#include "batch/run/engine_leftovers.h"

#include <QFile>

namespace batchrun {

EngineLeftovers::EngineLeftovers(const QDir& folder) : folder_(folder) {
    const QStringList now = files();
    before_ = QSet<QString>(now.begin(), now.end());
}

EngineLeftovers::~EngineLeftovers() { clear(); }

QStringList EngineLeftovers::files() const { return folder_.entryList(QDir::Files | QDir::Hidden | QDir::System); }

void EngineLeftovers::keep(const QString& name) { kept_.insert(name); }

void EngineLeftovers::clear() {
    if (cleared_) return;
    cleared_ = true;
    for (const QString& name : files())
        if (!before_.contains(name) && !kept_.contains(name)) QFile::remove(folder_.filePath(name));
}

}  // namespace batchrun
