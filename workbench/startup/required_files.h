// The files the workbench cannot run without, in the application folder:
// the engine library, the light forecaster's library and the help pages.
#pragma once

#include <QString>
#include <optional>

struct RequiredFile {
    QString traceText;  // the trace line written before the test
    QString name;       // relative to the application folder
    QString firstLine;  // the message's first line when it is missing
};

// The message for the first required file missing from `folder`: its first
// line, CR LF, and "The program will now exit."; nothing when all are there.
std::optional<QString> missingRequiredFileMessage(const QString& folder);
