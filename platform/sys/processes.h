// The process snapshot and termination.
#pragma once

#include <sys/types.h>

#include <QString>
#include <vector>

namespace sys {

struct ProcessEntry {
    qint64 pid = 0;
    QString executable;  // full path of the process's executable; empty when it may not be read
    uid_t uid = 0;       // the owning user
    QString startedAs;   // the program path it was started by (its first argument); empty when unknown
};

// The running processes and the means to end one; tests supply a fake.
class ProcessTable {
public:
    virtual ~ProcessTable() = default;
    virtual std::vector<ProcessEntry> snapshot() = 0;
    // Ends the process at once; false when it could not be ended.
    virtual bool terminate(qint64 pid) = 0;
};

// The operating system's processes (from /proc; termination by SIGKILL).
ProcessTable& systemProcesses();

// The user running this program.
uid_t currentUser();

}  // namespace sys
