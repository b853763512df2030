// The optional per-file validation of a batch run: the header of one
// problem-set file line by line, the values the batch program forces
// repaired in the file, and the line count against the header. A refused
// file gets its error page with a problem-set file code (5000 to 5025).
#pragma once

#include <QString>
#include <QStringList>

namespace batchrun {

struct AscValidation {
    int code = 0;          // 0 when the file passed
    bool repaired = false; // a forced value was rewritten in `lines`
};

// Checks `lines` (as readAscLines returns them), rewriting the forced lines
// (objectives 2 and 3, the period of a non-seasonal set, the future values of
// a one-series set, the output series' data type) in place.
AscValidation validateAscLines(QStringList& lines);

// Replaces the file's content with `lines`, each ended by CR LF, through a
// temporary file renamed over it; false with the reason when it cannot.
bool replaceFileLines(const QString& path, const QStringList& lines, QString& error);

// Validates `fileName` of `inDirectory`, keeps its repairs on disk (also when
// a later check refuses it) and writes the error page into `outputFolder` on
// a refusal. True when the file may run (the run's bAscValid).
bool ValidateASC(const QString& fileName, const QString& inDirectory, const QString& outputFolder);

}  // namespace batchrun
