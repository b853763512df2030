// Command-line switches such as "/L" or "/NS", recognised in any letter case
// as whole arguments: an argument is a switch, or a run of switches such as
// "/NS/L", only when every part between its slashes is one of the program's
// switches, so a file path is never taken for one.
#pragma once

#include <QString>
#include <QStringList>

// The switch names `argument` holds (upper case, without their slash); empty
// unless every part is one of `known` (upper case, without slashes).
QStringList switchesOf(const QString& argument, const QStringList& known);

// True when one of `arguments` holds the switch `name` ("/DEV").
bool hasSwitch(const QStringList& arguments, const QString& name, const QStringList& known);
