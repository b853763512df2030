// The workbench program: the start-up routine, then the main window's event
// loop until the last window closes. It runs in the user's working folder;
// the installed folder is only read.
#include <QApplication>

#include "common/foundation/working_folder.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "workbench/startup/command_line.h"
#include "workbench/startup/vx_startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    forms::App().Title = QStringLiteral("Veltrix");
    const QString working = userWorkingFolder(QStringLiteral("veltrix"));
    QString error;
    if (!prepareWorkingFolder(forms::App().Path, working, error)) {
        forms::MsgBox(error + QStringLiteral("\r\nThe program will now exit."), forms::vbOKOnly, forms::App().Title);
        return 1;
    }
    forms::App().Path = working;
    if (!Main(programArguments())) return 0;
    return app.exec();
}
