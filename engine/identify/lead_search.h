// The lead search for inputs with supplied future values (type 3): for
// each such input in turn the lead of 0 to OPTINT(139) periods whose fit is
// best, kept only when it improves on the leads already chosen.
//
// Routine: FINDLEAD, around the fit of one candidate (lead_evaluation.h).
// Trace file <stem>.LED, kept only while snooping.
#pragma once

namespace tamberly {

// Out: FIN.ISHIFT and LED.MAXSHF, the model table of the final fit, the
// data set shifted by the leads and committed to FAST.DAT (and saved in the
// second slot), OPTINT(5) 100. IRETC 21 when a stop request ends the search.
void FINDLEAD();

}  // namespace tamberly
