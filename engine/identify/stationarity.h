// Stationarity-region tests of low-order autoregressive operators
// 1 - phi1 B - phi2 B^2 - phi3 B^3, used by the form search.
//
// Routines: ARCHK1, ARCHK2, ARCHK3. Each is true when the coefficients lie
// outside the region.
#pragma once

namespace tamberly {

bool ARCHK1(double phi);
bool ARCHK2(double phi1, double phi2);
bool ARCHK3(double phi1, double phi2, double phi3);

}  // namespace tamberly
