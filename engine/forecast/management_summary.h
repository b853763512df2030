// MAKEMGTA: the management summary VERBAL.TXT, the final model told in
// sentences: fit, local trends, interventions, variance, then period by
// period the pulses, level shifts, seasonal pulses and variance changes,
// the inputs, stochastic trend and drift, memory, parameter changes and the
// power transformation; last the lines of BREAKOUT.TXT.
#pragma once

namespace tamberly {

// Dates count from SER.IYEAR0/IPER0 as the data set starts; period p of an
// intervention is observation MLP.IOBSBEG + p - 1. Nothing is written under
// NOAUX.ZMT or ROLLING.ZMT. Changes no engine value.
void MAKEMGTA();

}  // namespace tamberly
