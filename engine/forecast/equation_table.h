// PRTMOZ: the terms of the final model in EQUATION.CSV, and the model's
// long-run multiplier.
#pragma once

namespace tamberly {

// The product of the output's autoregressive factors (1 - sum of each
// factor's coefficients; floored at 0.1 when 0.00001 or less in size) and
// of every input's denominator factors, each dividing 1: the constant of
// the estimated form D(B)PHI(B)Y = K2 + ... becomes that of the written
// form D(B)Y = K + ... + [PHI(B)]**-1 A, whether or not Y is differenced.
// An input product too small to divide by is left out.
double modelGain();

// EQUATION.CSV of the current equation: a header, then the model table's
// term lines (output series first, then each input) with lag, coefficient,
// standard error, P and T. Sets PST.CFSCAL to modelGain(). The model table
// itself is left as it is. Nothing is written under NOAUX.ZMT, NOCSV.ZMT,
// MUTE.ZMT, in scratch-file mode, a sub-run or an entry mode above 4.
// itag is the caller's call-site number, shown in the routine trace.
void PRTMOZ(int itag);

}  // namespace tamberly
