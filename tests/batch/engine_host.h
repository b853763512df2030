// Engine server hosts that are killed before they return anything, for the
// tests of a run that must fail only the file whose host died, or that wait
// stopped until the test lets them go on.
#pragma once

#include <QFile>
#include <QString>

namespace vxtest {

// The next host started through the link `hostLink` kills itself at once,
// after putting the link back, so the hosts after it are the real one again.
// The failing run is the one the test chose, whatever the machine's load.
inline void nextEngineHostIsKilled(const QString& hostLink) {
    const QString real = QFile::symLinkTarget(hostLink);
    QFile::remove(hostLink);
    QFile script(hostLink);
    script.open(QIODevice::WriteOnly);
    script.write(("#!/bin/sh\nln -sf '" + real + "' \"$0\"\nkill -9 $$\n").toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Every host started through the link `hostLink` stops itself before the
// engine starts, until it is sent SIGCONT, so a test can hold the host of a
// file of its choice however fast the engines run.
inline void hostsStartStopped(const QString& hostLink) {
    const QString real = QFile::symLinkTarget(hostLink);
    QFile::remove(hostLink);
    QFile script(hostLink);
    script.open(QIODevice::WriteOnly);
    script.write(("#!/bin/sh\nkill -STOP $$\nexec '" + real + "' \"$@\"\n").toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace vxtest
