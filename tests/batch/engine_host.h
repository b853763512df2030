// The engine server host this test process started, to kill it mid-run.
#pragma once

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <sys/types.h>
#include <unistd.h>

namespace vxtest {

inline pid_t engineHost() {
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString dir = it.next();
        QFile stat(dir + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QString line = QString::fromLatin1(stat.readAll());
        const qsizetype open = line.indexOf(QLatin1Char('(')), close = line.lastIndexOf(QLatin1Char(')'));
        const QStringList rest = line.mid(close + 2).split(QLatin1Char(' '));
        if (line.mid(open + 1, close - open - 1) == QLatin1String("zododedur") && rest.size() > 1 && rest[1].toInt() == getpid())
            return static_cast<pid_t>(QFileInfo(dir).fileName().toInt());
    }
    return 0;
}

}  // namespace vxtest
