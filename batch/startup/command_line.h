// The batch program's command line, argument by argument: a switch counts
// only as a whole argument ("/NS", "/L", or a run such as "/NS/L"), an empty
// argument is ignored, and anything else is a file: the first names the
// project or workbook to run; the word after a workbook is its worksheet,
// even when it looks like a switch.
#pragma once

#include <QString>
#include <QStringList>

struct BatchCommandLine {
    QString file;         // the project or workbook to run; empty for an interactive start
    QString sheet;        // the worksheet of a workbook; empty when none was given
    QStringList switches; // every switch given, upper case, without its slash
    bool help = false;    // "--help" or "-h": the usage is printed and nothing runs

    bool empty() const { return file.isEmpty() && switches.isEmpty(); }
    bool has(const QString& name) const { return switches.contains(name.toUpper().mid(1)); }
};

BatchCommandLine parseCommandLine(const QStringList& arguments);

// The usage text "--help" prints, with the exit statuses.
QString usageText();

// The exit statuses of a command-line run.
enum ExitStatus : int {
    kExitFinished = 0,     // every file or series of the run finished
    kExitNotRun = 1,       // nothing was run: the file is missing, unreadable, malformed or of no known kind, or start-up failed
    kExitSomeFailed = 2,   // the run ended, and one or more files or series did not finish
};

// The program's own arguments, without its name.
QStringList programArguments();
