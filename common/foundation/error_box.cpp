#include "common/foundation/error_box.h"

#include "common/foundation/cMsgBox.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/runtime_error.h"

QString errorClosingText(int number) {
    const bool known = (number >= 1 && number <= 999) || (number >= 31001 && number <= 31037);
    return known ? QStringLiteral("The program will now exit.")
                 : QStringLiteral("An unknown error has occured. The program will now exit");
}

QString errorMessage(int number, const QString& description) {
    return QStringLiteral("Error %1: ").arg(number) + description + QStringLiteral("\r\n") + errorClosingText(number);
}

void ReportError(const forms::RuntimeError& error) {
    MainModule& m = vxmain();
    m.sErrorTitle = m.sModuleName + QLatin1Char('-') + m.sProcName;
    m.objMsgBox().Display(errorMessage(error.number(), error.description()), 0, m.sErrorTitle);
    Trace(m.sModuleName, m.sProcName, QString::number(error.number()) + QStringLiteral("  ") + error.description());
}
