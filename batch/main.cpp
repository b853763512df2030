// The batch program: the start-up routine, then the main window's event loop
// until the last window closes. A command-line run ends with its status.
#include <QApplication>

#include "batch/batch_data.h"
#include "batch/startup/batch_startup.h"
#include "batch/startup/command_line.h"
#include "platform/forms/application.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    forms::App().Title = QStringLiteral("Veltrix Batch");
    if (const std::optional<int> status = Main(programArguments())) return *status;
    const int status = app.exec();
    return status != 0 ? status : batchData().exitStatus;
}
