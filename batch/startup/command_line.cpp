/*
 * Sorts the arguments into a file, a worksheet, switches and the help flag in one pass from left
 * to right, each argument going to the first rule that takes it. What an argument means therefore
 * depends on those before it, above all on whether a workbook was already named. programArguments
 * supplies the list without the program's own name, which the parser has no rule to skip.
 */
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
        // Tested ahead of the worksheet rule, so help is recognised even right after a workbook.
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            line.help = true;
            continue;
        }
        // A workbook's second word names its worksheet, whatever it looks like.
        if (line.sheet.isEmpty() && line.file.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)) {
            // With book.xls /L /NS the sheet becomes /L and only NS is added as a switch; once a
            // sheet is set, later words reach the switch test below.
            line.sheet = argument;
            continue;
        }
        const QStringList found = switchesOf(argument, kSwitches);
        if (!found.isEmpty()) {
            line.switches << found;
        } else if (line.file.isEmpty()) {
            line.file = argument;
        } else if (line.sheet.isEmpty()) {
            // A second plain word is kept here whatever the kind of file; a third one fits no
            // branch and is dropped without a message.
            line.sheet = argument;
        }
    }
    return line;
}

QString usageText() {
    return QStringLiteral(
        "Usage: velxb [switches] [project.xml | workbook.xls worksheet] [switches]\n"
        "\n"
        "Without a file the batch window opens. A project named on the command line\n"
        "runs every listed file into the OUTPUT folder of the project's output path,\n"
        "as Batch > Run Project does; a workbook forecasts every row of its worksheet.\n"
        "Every failure is printed on the standard error stream and kept in the trace log.\n"
        "\n"
        "Switches: /L trace log, /NG no graph images, /NS no splash; for a workbook\n"
        "/S status window, /ALL, /A, /AC, /AFIT, /AF, /AFF, /AR, /F, /FF, /R graph kinds,\n"
        "/P and /NL are accepted and change nothing.\n"
        "\n"
        "Exit status:\n"
        "  0  every file or series of the run finished\n"
        "  1  nothing was run: the file is missing, unreadable, malformed or neither a\n"
        "     project nor a workbook, or the program could not start\n"
        "  2  the run ended, and one or more files or series did not finish\n"
        "  143, 130  stopped by SIGTERM or SIGINT: the project was saved with the\n"
        "     files that finished, and the run folders were removed\n");
}

QStringList programArguments() {
    QStringList arguments = QCoreApplication::arguments();
    // removeFirst needs a non-empty list, and Qt answers with an empty one while no application
    // object exists.
    if (!arguments.isEmpty()) arguments.removeFirst();
    return arguments;
}
