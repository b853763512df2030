// The audit log's interface. No log is kept: every member does nothing.
#pragma once

#include <QString>

class Audit {
public:
    void MakeEntry() {}
    void ClearLog() {}
    QString FileName() const { return {}; }
    void setFileName(const QString&) {}
    QString Activity() const { return {}; }
    void setActivity(const QString&) {}
};
