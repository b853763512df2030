// Text of the system's single-byte ANSI code page (Windows-1252), in which
// problem-set files are stored.
#pragma once

#include <QByteArray>
#include <QString>

namespace problemset {

QString fromAnsi(const QByteArray& bytes);

// A character the code page cannot hold becomes "?".
QByteArray toAnsi(const QString& text);

}  // namespace problemset
