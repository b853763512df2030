// The workbench's start-up routine: one instance at a time, stale work
// files and engine servers of an earlier run cleared, the shared objects and
// defaults set, the splash and the maximised main window shown, and the
// required files checked.
#pragma once

#include <QStringList>

// Runs the start-up with the program's `arguments`; true when the main
// window runs and the event loop is to follow.
bool Main(const QStringList& arguments);
