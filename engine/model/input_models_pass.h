// The modelling pass over every series of the data set: each series not of
// type 1 is modelled alone by the model-building loop, and its univariate
// model is written to PW<nnn>.123 and loaded as its pre-whitening model
// (INPMOD). The data set and the options are put back at the end.
//
// Routines: DOITA (runs with retained values or a DELPHI series), DOITB.
// The two differ only in their baseline forecasts (<name>.ORP), which are
// not kept yet: the pass forecasts nothing, so both run the same steps.
#pragma once

namespace tamberly {

// ictl is handed unchanged to the model-building loop. IRETC 0 on return,
// or 21 after a stop request (the one-series data set is then left).
void DOITA(int ictl);
void DOITB(int ictl);

}  // namespace tamberly
