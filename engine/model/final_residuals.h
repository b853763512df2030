// The final model's residuals, checked against its coefficients.
//
// The reports of the final model (the fitted values and residuals, the
// statistics, the autocorrelations) read the residual column. A weighted
// estimation leaves it holding the residuals times the variance-change
// weights; the model's own residuals are those divided by them. Before the
// reports read the column, the residuals are recomputed from the model
// table (EFFIT with the table's values) and compared period by period; a
// disagreement ends the run with RC_RESIDUALS_DISAGREE, since every number
// printed afterwards would belong to another model.
#pragma once

namespace tamberly {

// Puts the final model's own residuals into the residual column; false,
// with IRETC set, when the column does not hold the residuals of the
// coefficients in the model table.
bool checkFinalResiduals();

}  // namespace tamberly
