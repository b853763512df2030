/*
 * Binds the shared switch parser to this program's list of switches and takes the program's name
 * off Qt's argument list.
 */
#include "workbench/startup/command_line.h"

#include <QCoreApplication>

#include "common/foundation/command_switches.h"

namespace {

const QStringList kSwitches = {QStringLiteral("L"), QStringLiteral("NS"), QStringLiteral("DEV"), QStringLiteral("DBG"),
                               QStringLiteral("INET")};

}  // namespace

bool hasSwitch(const QStringList& arguments, const QString& name) { return hasSwitch(arguments, name, kSwitches); }

QStringList programArguments() {
    QStringList arguments = QCoreApplication::arguments();
    // removeFirst needs a non-empty list, so an empty one is returned as it is.
    if (!arguments.isEmpty()) arguments.removeFirst();
    return arguments;
}
