// The workbench program: the start-up routine, then the main window's event
// loop until the last window closes.
#include <QApplication>

#include "platform/forms/application.h"
#include "workbench/startup/command_line.h"
#include "workbench/startup/vx_startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    forms::App().Title = QStringLiteral("Veltrix");
    if (!Main(programArguments())) return 0;
    return app.exec();
}
