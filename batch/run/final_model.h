// Keeping the final model of a batch run: the engine's model file of the run
// moved beside the project's problem sets under the next free numbered name,
// and the user told where it went.
#pragma once

#include <QString>

class cBatchFile;

namespace batchrun {

// The project file's name less ".xml" (in any case), trimmed; the name the
// project's stored models carry.
QString projectBase(const QString& batchName);

// Moves `runSeriesName`.MOD of the application folder to the first free name
// of the project base in its input folder and deletes the save request
// SAVEMOD.ZMT. A move or deletion that fails says which file and sets bExit.
void Check4Model(const cBatchFile& project, const QString& runSeriesName);

}  // namespace batchrun
