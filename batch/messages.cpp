#include "batch/messages.h"

#include <cstdio>

#include "batch/batch_data.h"
#include "common/foundation/Log.h"
#include "common/foundation/error_box.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"

namespace {

// The log is opened on demand, so a command-line run without "/L" still
// leaves its failure in the application folder.
Log& openLog() {
    MainModule& m = vxmain();
    Log& log = m.objLog();
    if (!log.IsOpen()) {
        log.CreateFile(forms::App().Path, QStringLiteral("velx"));
        log.WriteHeader();
    }
    return log;
}

bool writeLog(const QString& line) {
    try {
        openLog().WriteLine(line);
        return true;
    } catch (const forms::RuntimeError&) {
        return false;
    }
}

void toStderr(const QString& line) {
    fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    fflush(stderr);
}

// A command-line run says every message on the standard error stream as
// well as in the log, so whoever started it sees why it failed.
void commandLineMessage(const QString& line) {
    toStderr(QStringLiteral("velxb: ") + line);
    writeLog(line);
}

}  // namespace

void logLine(const QString& line) {
    // No log can be opened in the application folder: the line goes to the
    // standard error stream, and the exit status tells the rest.
    if (!writeLog(line)) toStderr(line);
}

int tellUser(const QString& text, int buttons, const QString& title) {
    BatchData& d = batchData();
    if (!d.bCommandLine) return forms::MsgBox(text, buttons, title);
    commandLineMessage((title.isEmpty() ? QString() : title + QStringLiteral(": ")) +
                       QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    d.exitStatus = 1;
    return forms::cancelAnswer(buttons);
}

void reportError(const forms::RuntimeError& error) {
    BatchData& d = batchData();
    if (!d.bCommandLine) {
        ReportError(error);
        return;
    }
    commandLineMessage(vxmain().sErrorTitle + QStringLiteral(": ") +
                       errorMessage(error.number(), error.description()).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    d.exitStatus = 1;
}
