// Engine server hosts that are killed before they return anything, for the
// tests of a run that must fail only the file whose host died, or that wait
// stopped until the test lets them go on.
#pragma once

#include <QFile>
#include <QString>

namespace vxtest {

// Puts a shell script in place of the link `hostLink`; the script's text
// may name the real host's path as %1.
inline void hostScript(const QString& hostLink, const QString& text) {
    const QString real = QFile::symLinkTarget(hostLink);
    QFile::remove(hostLink);
    QFile script(hostLink);
    script.open(QIODevice::WriteOnly);
    script.write(text.arg(real).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The next host started through the link `hostLink` kills itself at once,
// after putting the link back, so the hosts after it are the real one again.
// The failing run is the one the test chose, whatever the machine's load.
inline void nextEngineHostIsKilled(const QString& hostLink) {
    hostScript(hostLink, QStringLiteral("#!/bin/sh\nln -sf '%1' \"$0\"\nkill -9 $$\n"));
}

// Every host started through the link `hostLink` stops itself before the
// engine starts, until it is sent SIGCONT, so a test can hold the host of a
// file of its choice however fast the engines run.
inline void hostsStartStopped(const QString& hostLink) {
    hostScript(hostLink, QStringLiteral("#!/bin/sh\nkill -STOP $$\nexec '%1' \"$@\"\n"));
}

}  // namespace vxtest
