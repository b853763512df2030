// The light model's files of a run, as the read-back takes them for the
// what-if scenarios: its lines and its future values, one a line.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The lines of `path`, each cut to its first 60 characters. Raises the
// subscript error when the file has more than `limit` lines and the
// file-access error when it cannot be read.
QStringList readLightModelLines(const QString& path, int limit);

// The future values of `path`, one a line (its first 60 characters), as
// written: the light model forecasts from them, so they keep their
// fractions. Raises the type mismatch for a line that is not a finite
// number, the subscript error past `limit` lines.
std::vector<double> readLightModelFuture(const QString& path, int limit);

// The number in columns 37 to 40 of the light model's first line; 0 when
// there is none.
int lightModelScenarioCount(const QString& firstLine);
