// The batch program's command line, argument by argument: a switch counts
// only as a whole argument ("/NS", "/L", or a run such as "/NS/L"), an empty
// argument is ignored, and anything else is a file: the first names the
// project or workbook to run, the second the workbook's worksheet.
#pragma once

#include <QString>
#include <QStringList>

struct BatchCommandLine {
    QString file;         // the project or workbook to run; empty for an interactive start
    QString sheet;        // the worksheet of a workbook; empty when none was given
    QStringList switches; // every switch given, upper case, without its slash

    bool empty() const { return file.isEmpty() && switches.isEmpty(); }
    bool has(const QString& name) const { return switches.contains(name.toUpper().mid(1)); }
};

BatchCommandLine parseCommandLine(const QStringList& arguments);

// The program's own arguments, without its name.
QStringList programArguments();
