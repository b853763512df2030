// The transfer-function block of one input series on its page: the checks
// of the counts, ranges and polynomial terms, the block's model lines, and
// the fields read back from a stored block.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "common/startmodel/block_lines.h"
#include "common/startmodel/refusal.h"

namespace startmodel {

// The texts of the page's boxes by their number: 2 lambda, 3 differencing
// count, 4 differencing powers, 5 denominator count, 6 numerator count, 7-9
// the denominator's parameter counts, powers and coefficients, 10-12 the
// numerator's, 13 the series name. Entries 0 and 1 are unused.
using TransferFields = std::array<QString, 14>;

// The checks in their fixed order; the first that fails is the verdict. On
// success `terms` holds the parsed lists, the coefficients completed.
Verdict checkTransfer(const TransferFields& f, BlockTerms& terms);

// The block: the name line (the series name alone), then the block's lines.
QStringList transferLines(const QString& name, const BlockTerms& terms);

// Boxes 2 to 13 from the rows of a stored block (row 0 the name line).
TransferFields transferFromLines(const QStringList& rows);

// The page's default block: one numerator parameter at power 0 with the
// coefficient 1.0, no denominator and no differencing.
TransferFields defaultTransfer(const QString& name);

// Holiday and user-defined calendar series, whose blocks the wizard's page
// shows locked.
bool lockedSeries(const QString& name);
// Interventions the engine detected ("I~L", "I~P", "I~S", "I~T") or the
// programs generated ("IIL" ...), whose blocks the entry window shows locked.
bool interventionSeries(const QString& name);

}  // namespace startmodel
