// The generator run over one problem-set file: it reads the saved add-series
// choices and the file, appends the intervention, user-defined and holiday
// series ahead of the output series, and writes the file anew through a
// temporary file, so a refused or failed run leaves it as it was. Every
// refusal and note is a line of the message file beside the problem set.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "batch/generator/run_context.h"
#include "platform/forms/runtime_error.h"

namespace vxgen {

struct GenerateResult {
    bool written = false;  // the problem-set file was rewritten
    bool success = true;   // nothing was refused; notes alone keep it true
    QString messageFile;   // its path; first line the problem-set path, then `lines`
    QStringList lines;
    // For the caller to show: the selections file that does not load (a
    // plain message), and a failure the standard error box reports.
    QString selectionsMessage;
    std::optional<forms::RuntimeError> error;
};

// The message file of a problem-set file: in its folder, the file name
// without its extension, in upper case.
QString messageFilePath(const QString& problemSetPath);

// `outputPath` empty: the problem-set file itself is rewritten.
GenerateResult generateSeries(const QString& problemSetPath, const QString& selectionsPath,
                              const ManualEntry& manual = {}, const QString& outputPath = {});

}  // namespace vxgen
