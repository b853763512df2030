// THREECSV: the intervention maps of the run folder, one line per series
// appended to each: PULSERPT.CSV, LEVELRPT.CSV, TRENDRPT.CSV, SEASPULS.CSV
// (the engine's pulses, level shifts, local trends and seasonal pulses by
// period), PARCHRPT.CSV (the start of the data kept after a parameter
// change) and VARCHRPT.CSV (variance changes). With NUMBINT.ZMT or
// MININT.ZMT the largest pulses (level shifts with MININT.ZMT) of all
// series are ranked in NUMBINT.TXT; with LASTPULS.ZMT a pulse at the last
// observation is reported in LASTPULS.RPT.
#pragma once

namespace tamberly {

// Cells count the observations as handed in: the leading observations
// dropped before modelling (observationsDropped) and those before MLP.IOBSBEG come
// first. Nothing is written under ROLLING.ZMT, NOAUX.ZMT, NOCSV.ZMT,
// AGG.ZMT, in entry modes 2 and 3, for interval data or intermittent demand.
void THREECSV();

}  // namespace tamberly
