// The modelling pass over every series of the data set: each series not of
// type 1 is modelled alone by the model-building loop, and its univariate
// model is written to PW<nnn>.123 and loaded as its pre-whitening model
// (INPMOD). The data set and the options are put back at the end.
//
// Each input's own forecasts go to <name>.ORP and its equation to
// <name>.QUE, for the forecasting stage.
//
// Routines: DOITA (runs with retained values or a DELPHI series), DOITB.
// DOITA keeps no forecasts when values are retained or future values came
// in; DOITB keeps them for inputs without future values, and always for
// those of type 2.
#pragma once

namespace tamberly {

// ictl is handed unchanged to the model-building loop. IRETC 0 on return,
// or 21 after a stop request (the one-series data set is then left).
void DOITA(int ictl);
void DOITB(int ictl);

}  // namespace tamberly
