#include "common/foundation/clFileInfo.h"

#include "common/foundation/file_routines.h"

void clFileInfo::parsepath(const QString& ssourcepath) {
    sourcePath_ = ssourcepath;
    SplitPath(ssourcepath, drive_, fullPath_, fileName_, ext_);
}
