// The output series' noise model on its page: the rules that check the
// fields when the user moves on, the block of model lines built from them,
// and the fields read back from a stored block.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "common/startmodel/block_lines.h"
#include "common/startmodel/refusal.h"

namespace startmodel {

// The texts of the page's boxes by their number: 1 constant, 2 lambda, 3
// differencing count, 4 differencing powers, 5 AR count, 6 MA count, 7-9 the
// AR parameter counts, powers and coefficients, 10-12 the MA ones, 13 the
// number of series of the model. Entry 0 is unused.
using NoiseFields = std::array<QString, 14>;

// The rules in their fixed order; the first that fails is the verdict. On
// success `terms` holds the parsed lists, the coefficients completed.
Verdict checkNoise(const NoiseFields& f, BlockTerms& terms);

// The noise block: the name line (the output series' name, its count ending
// in column 41), the constant lines, then the block's lines.
QStringList noiseLines(const NoiseFields& f, const BlockTerms& terms, const QString& outputSeries);

// Boxes 1 to 12 from the rows of a stored noise block (row 0 the name line).
NoiseFields noiseFromLines(const QStringList& rows);

}  // namespace startmodel
