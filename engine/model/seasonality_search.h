// FINDSEAS: the periodicity of the output series searched by trial models.
#pragma once

#include <cstdint>

namespace tamberly {

// Builds a univariate model of the output series (the full model-building
// loop, interventions included) for every candidate periodicity lo..hi and
// gives the data set the one whose model leaves the smallest residual sum of
// squares over NOB - 1; a tie keeps the smaller periodicity, and when no
// trial runs or none improves the current periodicity stays. The report goes
// to FINDSEAS.HTM. Out: nperout; NPER, MLP.NPERRN and FAST.DAT with the
// periodicity found, the output without differencing, the objective
// iobj[0] 0; the options and the data set as at entry otherwise. An output
// without variance gets periodicity 1 and no report. IRETC 21 after a stop
// request (the trial's data set and options then stand). iextra is handed
// to the loop.
void FINDSEAS(std::int16_t* iobj, int lo, int hi, int& nperout, int iextra);

}  // namespace tamberly
