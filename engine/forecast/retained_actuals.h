// The actual (retained) values the forecasting stage compares its forecasts
// with, for the periods after the current origin.
//
// Sources: DATARET.123 on the stage's retained unit (every series in data
// order, WDS.ISNU values each, one a record), TEMP.ZMT (the driver's copy:
// every series with an ISERNO in series order, WDS.ISNU values each),
// DATARET.601 (the modelling pass's copy of DATARET.123, whose presence
// makes the output's values come from the retained unit) and TEMP.PKZ
// (replacement actuals of the output, used once).
//
// With nrem retained values still ahead of the origin, the value of the
// first period after it is value ISNU - nrem + 1 of a series' block.
#pragma once

namespace tamberly {

// Stochastic input k's actuals act(1..nact) from the retained unit; nothing
// when k has no sequence number.
void inputActuals(int luret, int k, int nrem, int nact, double* act);

// Actuals of every series with a sequence number from TEMP.ZMT into column k
// of ract (nf rows each), then the output's from the retained unit when
// DATARET.601 exists. nact values per series. IRETC of the file layer.
void stageActuals(int luret, int nrem, int nact, double* ract, int nf);

// TEMP.PKZ, when it exists: nf values into act, the file deleted.
// IRETC of the file layer.
void replacementActuals(int nf, double* act);

}  // namespace tamberly
