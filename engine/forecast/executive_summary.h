// PRESTAT: the executive model summary STAT.HTM, and with ROBUST.ZMT the
// final model estimated again without its detected interventions into
// ROBUST.TXT.
#pragma once

namespace tamberly {

// iarg above 1 adds one statement line (3: a power transformation was
// found appropriate). Nothing under ROLLING.ZMT, in caller modes above 5 or
// for intermittent demand; an R-squared of 0.9999 or more gets one line
// on the details report instead. The model and the data set are as before
// on return, except after a stop request during the ROBUST.ZMT estimation
// (IRETC 21, the interventions then stay removed).
void PRESTAT(int iarg);

}  // namespace tamberly
