// The batch program's start-up routine: the per-user work folder of a
// read-only installation (the folder-permission notice when there is no
// folder to write in), the reports of an earlier run deleted, the trace log, the splash, the
// output folder, the main window maximised, and the engine library check. A
// project or workbook named on the command line runs at once, headless, and
// the program ends.
#pragma once

#include <QStringList>
#include <optional>

// Runs the start-up with the program's `arguments`. Nothing when the main
// window runs and the event loop is to follow; else the exit status.
std::optional<int> Main(const QStringList& arguments);

// The 17 report files start-up deletes from the application folder.
QStringList startupReportFiles();

// Deletes the listed files of the application folder in order; stops at the
// first that may not be deleted, says so and sets the exit flag.
void CleanupReports(const QStringList& files);
