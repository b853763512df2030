// The least-squares regression of the output series on all inputs at lag 0,
// by which the calendar generators judge their variables.
//
// Routine: OLW.
#pragma once

namespace tamberly {

// Fits the output series on a constant and every input at lag 0 by the
// non-linear least squares (ESTNLS with final 1, OPTREAL(35) and
// OPTREAL(36) as criteria, unweighted), starting from the reset model
// (constant 0.77, each input 0.1); OPTINT(3) becomes 1, OPTINT(5) is left
// as it was. RWS and IWS are cleared first; the estimation works in the
// stage's partitions of RWS (estnls.h).
// Out, np values each: RWS at rws::PARAMETERS the estimates, at
// rws::STD_ERRORS their standard errors, at rws::SCALED the t-values
// |estimate / standard error| (0 for a standard error of 0); MODTAB holds
// the estimates and standard errors; the residuals are in the series
// table's residual column (XVAL column 151). IRETC: 21 on a stop request;
// codes of the residual pass, SSVAR and the estimation pass through.
void OLW();

}  // namespace tamberly
