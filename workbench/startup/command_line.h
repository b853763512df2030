// The workbench's command-line switches "/L", "/NS", "/DEV", "/DBG" and
// "/INET", recognised in any letter case as whole arguments: an argument is
// a switch, or a run of switches such as "/NS/L", only when every part
// between its slashes names a switch, so a file path is never taken for one.
#pragma once

#include <QString>
#include <QStringList>

// True when `arguments` (the program's name excluded) hold the switch `name`
// ("/DEV").
bool hasSwitch(const QStringList& arguments, const QString& name);

// The program's own arguments, without its name.
QStringList programArguments();
