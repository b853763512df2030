// The batch program: the start-up routine, then the main window's event loop
// until the last window closes. A command-line run ends with its status.
#include <QApplication>

#include "batch/batch_data.h"
#include "batch/startup/batch_startup.h"
#include "batch/startup/command_line.h"
#include "batch/startup/stop_signals.h"
#include "platform/forms/application.h"

namespace {

// A run named on the command line shows no window, so it needs no display:
// without one it draws offscreen, as from a scheduled job.
void drawOffscreenWithoutADisplay(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const BatchCommandLine line = parseCommandLine(arguments);
    if (line.help || !line.file.isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace

int main(int argc, char** argv) {
    drawOffscreenWithoutADisplay(argc, argv);
    QApplication app(argc, argv);
    forms::App().Title = QStringLiteral("Veltrix Batch");
    batchrun::watchStopSignals();
    if (const std::optional<int> status = Main(programArguments())) return *status;
    const int status = app.exec();
    return status != 0 ? status : batchData().exitStatus;
}
