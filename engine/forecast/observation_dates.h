// Where the observations in use stand in the series as handed in, and
// their dates: one count for every writer of dates, whatever start the
// table's IYEAR0/IPER0 hold at the time of the call.
//
// Routines: observationsDropped, observationsBeforeUse, startAsHandedIn,
// dateOfObservation, dateOfObservationInUse, dayOfObservationInUse.
#pragma once

namespace tamberly {

// The leading observations dropped before modelling (the reports' LOST):
// those DROP removed (FIN.NDROP) and the output's leading zeros the data
// reader removed (SER.NLZERO).
int observationsDropped();

// Observations of the series as handed in ahead of the first one in use:
// the dropped ones and those the constancy trim cut (MLP.IOBSBEG - 1;
// IOBSBEG is the first observation in use).
int observationsBeforeUse();

// The seasonality and start the export stored from the series as handed in
// (ENT.NPER0, IYEARB, IPERB); false until it has stored them.
bool startAsHandedIn(int& nper, int& year, int& period);

// Year and period of observation n of the series as handed in, counted
// from its start; the table's NPER/IYEAR0/IPER0 stand for that start while
// the export has stored none.
void dateOfObservation(int n, int& year, int& period);

// Year and period of observation j of the data in use (1 the first in use,
// NOB + h the forecast period h).
void dateOfObservationInUse(int j, int& year, int& period);

// Day serial of observation j of the data in use of dated data (DSN.IDAY0,
// the day before the first day as handed in, 0 or more).
int dayOfObservationInUse(int j);

}  // namespace tamberly
