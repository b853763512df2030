#include "common/foundation/command_switches.h"

QStringList switchesOf(const QString& argument, const QStringList& known) {
    const QString text = argument.trimmed().toUpper();
    if (!text.startsWith(QLatin1Char('/'))) return {};
    const QStringList parts = text.mid(1).split(QLatin1Char('/'));
    for (const QString& part : parts)
        if (!known.contains(part)) return {};
    return parts;
}

bool hasSwitch(const QStringList& arguments, const QString& name, const QStringList& known) {
    const QString wanted = name.toUpper().mid(1);
    for (const QString& argument : arguments)
        if (switchesOf(argument, known).contains(wanted)) return true;
    return false;
}
