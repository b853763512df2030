#include "workbench/startup/command_line.h"

#include <QCoreApplication>

namespace {

const QStringList kSwitches = {QStringLiteral("L"), QStringLiteral("NS"), QStringLiteral("DEV"), QStringLiteral("DBG"),
                               QStringLiteral("INET")};

// The switches an argument holds; none unless every part is one.
QStringList switchesOf(const QString& argument) {
    const QString text = argument.trimmed().toUpper();
    if (!text.startsWith(QLatin1Char('/'))) return {};
    const QStringList parts = text.mid(1).split(QLatin1Char('/'));
    for (const QString& part : parts)
        if (!kSwitches.contains(part)) return {};
    return parts;
}

}  // namespace

bool hasSwitch(const QStringList& arguments, const QString& name) {
    const QString wanted = name.toUpper().mid(1);
    for (const QString& argument : arguments)
        if (switchesOf(argument).contains(wanted)) return true;
    return false;
}

QStringList programArguments() {
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty()) arguments.removeFirst();
    return arguments;
}
