/*
 * Converts positions in the data in use to positions in the series as handed in by adding the
 * observations cut from its front, then derives dates or day serials from that count.
 */
#include "engine/forecast/observation_dates.h"

#include "engine/control/entry.h"
#include "engine/data/day_serial.h"
#include "engine/data/period_step.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/model/bjmain.h"

namespace tamberly {

int observationsDropped() { return FIN.NDROP + SER.NLZERO; }

// With 2 dropped and IOBSBEG 4 this is 5, so observation 1 in use is the sixth handed in.
int observationsBeforeUse() { return observationsDropped() + MLP.IOBSBEG - 1; }

bool startAsHandedIn(int& nper, int& year, int& period) {
    if (ENT.NPER0 == 0 || ENT.IYEARB <= 0) return false;
    nper = ENT.NPER0;
    year = ENT.IYEARB;
    period = ENT.IPERB;
    return true;
}

void dateOfObservation(int n, int& year, int& period) {
    int nper = SER.NPER, year0 = SER.IYEAR0, period0 = SER.IPER0;
    // On false the arguments are untouched, so the table's values loaded above stand.
    startAsHandedIn(nper, year0, period0);
    PRTS22(n, year, period, nper, year0, period0);
}

void dateOfObservationInUse(int j, int& year, int& period) { dateOfObservation(observationsBeforeUse() + j, year, period); }

int dayOfObservationInUse(int j) { return DSN.IDAY0 + observationsBeforeUse() + j; }

}  // namespace tamberly
