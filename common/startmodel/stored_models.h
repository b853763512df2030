// The stored models of an output series: initial models (copies of the
// starting-model file a run used) and final models (the engine's model after
// a run), named by the series, ".I" or ".F" and a number.
#pragma once

#include <QString>
#include <QStringList>

namespace startmodel {

// The extensions of one kind in the order they are taken: "I01" to "I09",
// "I10" to "I99", then "I100" to "I909".
QStringList modelExtensions(QChar kind);

// Whether a stored model (its lines) belongs to the problem set: the first
// 14 characters of its first line are the output series' name, and every
// name line of a further block names an input series of `inputs` (or a
// variable the engine generates: "I~..." or "FIXED_...").
bool belongsToProblemSet(const QStringList& lines, const QString& output, const QStringList& inputs);

}  // namespace startmodel
