// The standard error box of both programs.
#pragma once

#include <QString>

namespace forms {
class RuntimeError;
}

// The closing text of the box for error `number`.
QString errorClosingText(int number);

// The box's message: "Error <n>: <description>", a line break and the
// closing text.
QString errorMessage(int number, const QString& description);

// Shows `error` in the standard error box, titled with the context of the
// procedure that recorded it last (module "-" procedure), and writes the
// trace line "<module>,<procedure>,<n>  <description>" while tracing. Ends
// nothing itself: the caller's handler sets the exit flag and unloads.
void ReportError(const forms::RuntimeError& error);
