#include "batch/startup/command_line.h"

#include <QCoreApplication>

#include "common/foundation/command_switches.h"

namespace {

// The program's own switches and those of a run.
const QStringList kSwitches = {
    QStringLiteral("L"),  QStringLiteral("NS"),   QStringLiteral("DEV"), QStringLiteral("DBG"), QStringLiteral("INET"),
    QStringLiteral("ALL"), QStringLiteral("NG"),  QStringLiteral("S"),   QStringLiteral("A"),   QStringLiteral("AC"),
    QStringLiteral("AFIT"), QStringLiteral("AF"), QStringLiteral("AFF"), QStringLiteral("AR"),  QStringLiteral("F"),
    QStringLiteral("FF"), QStringLiteral("R"),    QStringLiteral("P"),   QStringLiteral("NL")};

}  // namespace

BatchCommandLine parseCommandLine(const QStringList& arguments) {
    BatchCommandLine line;
    for (const QString& argument : arguments) {
        if (argument.trimmed().isEmpty()) continue;
        const QStringList found = switchesOf(argument, kSwitches);
        if (!found.isEmpty()) {
            line.switches << found;
        } else if (line.file.isEmpty()) {
            line.file = argument;
        } else if (line.sheet.isEmpty()) {
            line.sheet = argument;
        }
    }
    return line;
}

QStringList programArguments() {
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty()) arguments.removeFirst();
    return arguments;
}
