// Keeps a log that grows run after run within bounds: past `cap` bytes it
// becomes "<name>.1" (replacing the one before) and the next run starts a
// new one.
#pragma once

#include <QString>

constexpr qint64 kRunLogCap = 16 * 1024 * 1024;

// True when the log was moved aside.
bool rotateLog(const QString& path, qint64 cap);
