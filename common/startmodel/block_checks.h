// Checks both starting-model pages make of a block: the noise model's and
// each transfer function's.
#pragma once

#include <QString>
#include <QStringList>

#include "common/startmodel/refusal.h"

namespace startmodel {

// "Since you have indicated there is a total of <count><rest>".
QString total(const QString& count, const char* rest);

// The differencing operators of fields 3 (their count) and 4 (the operators):
// as many as the count, each from 1 to 104; `operators` gets them.
Verdict checkDifferencing(const QString& count, const QString& text, QStringList& operators);

}  // namespace startmodel
