// PRTS22, PERSTEP: the year and period of an observation.
#pragma once

namespace tamberly {

// Year and period of observation iobs of a series with periodicity nper
// that starts at (iyear0, iper0). Annual data (nper 1) have period 0.
void PRTS22(int iobs, int& iyear, int& iper, int nper, int iyear0, int iper0);

// The same, with the arguments in another order.
void PERSTEP(int iyear0, int iper0, int nper, int iobs, int& iyear, int& iper);

}  // namespace tamberly
