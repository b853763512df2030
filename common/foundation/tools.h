// Services of the front ends: ending engine server processes left running,
// the operating-system family, and choosing a folder.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/sys/processes.h"

namespace tools {

// Ends every running server process named by `exeName` ("zododedur.exe",
// "vazevav.exe"): only processes of this user that run that server host of
// the application folder ("zododedur" there) and were started from that
// folder. Nothing waits for them to go; a process that cannot be ended is
// passed over.
void KillProcess(const QString& exeName, sys::ProcessTable& processes = sys::systemProcesses());

// The platform family: 2, the family whose process walk KillProcess uses.
int16_t GetPlatformID();

// The folder the person chooses under the prompt `title`, with a final
// separator; `fallback` unchanged when the person cancels.
QString BrowseForFolder(const QString& title, const QString& fallback);

}  // namespace tools
