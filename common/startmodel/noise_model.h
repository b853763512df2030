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

// When the constant flag line reads 1.
enum class ConstantFlag {
    NonZero,      // the constant reads other than 0
    Filled,       // box 1 holds any text, a blank or a 0 included
    FilledAlone,  // Filled for a model of the output series alone, else above 0
};

// Where the workbench's page, the batch program's page and the stand-alone
// entry window differ over the same fields.
struct NoiseRules {
    // A model of the output series alone (box 13 reads 1) without
    // differencing or polynomials must have a constant above 0.
    bool constantRule;
    // The coefficient of a one-parameter polynomial lies within -limit..+limit.
    double oneParameterLimit;
    // The opening word of the second paragraph of the AR and MA count ranges.
    const char* alsoWord;
    ConstantFlag flag;
};
inline constexpr NoiseRules kWorkbenchPage{false, 3, "Moreover", ConstantFlag::NonZero};
inline constexpr NoiseRules kBatchPage{true, 1, "Moreover", ConstantFlag::FilledAlone};
inline constexpr NoiseRules kEntryWindow{true, 1, "However", ConstantFlag::Filled};

// The rules in their fixed order; the first that fails is the verdict. On
// success `terms` holds the parsed lists, the coefficients completed.
Verdict checkNoise(const NoiseFields& f, BlockTerms& terms, const NoiseRules& rules = kWorkbenchPage);

// The noise block: the name line (the output series' name, its count ending
// in column 41), the constant lines, then the block's lines.
QStringList noiseLines(const NoiseFields& f, const BlockTerms& terms, const QString& outputSeries,
                       const NoiseRules& rules = kWorkbenchPage);

// Boxes 1 to 12 from the rows of a stored noise block (row 0 the name line).
NoiseFields noiseFromLines(const QStringList& rows);

}  // namespace startmodel
