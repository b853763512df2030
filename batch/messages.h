// How the batch program tells the user: a message box in the window, or, in
// a command-line run where nobody is there to answer, a line on the standard
// error stream and in the trace log of the application folder, and a
// non-zero exit status.
#pragma once

#include <QString>

namespace forms {
class RuntimeError;
}

// Shows `text` (or logs it in a command-line run, answering as the box's
// cancel button would) and returns the answer.
int tellUser(const QString& text, int buttons = 0, const QString& title = {});

// The standard error box, or its line in the log in a command-line run.
void reportError(const forms::RuntimeError& error);

// Writes `line` to the trace log, opening it when it is not open yet.
void logLine(const QString& line);
