// ARCHK1, ARCHK2, ARCHK3.
#include "engine/identify/stationarity.h"

#include <cmath>

#include "engine/control/trace.h"

namespace tamberly {

// Every comparison with 1 is strict, so a point exactly on the boundary counts as inside the
// region: ARCHK1(1.0) and ARCHK2(0.5, 0.5) are both false.
bool ARCHK1(double phi) {
    Routine r("ARCHK1");
    return std::fabs(phi) > 1.0;
}

bool ARCHK2(double phi1, double phi2) {
    Routine r("ARCHK2");
    return phi1 + phi2 > 1.0 || phi2 - phi1 > 1.0 || std::fabs(phi2) > 1.0;
}

bool ARCHK3(double phi1, double phi2, double phi3) {
    Routine r("ARCHK3");
    return phi1 + phi2 + phi3 > 1.0 || phi2 - phi3 - phi1 > 1.0 || phi3 * (phi3 - phi1) - phi2 > 1.0 ||
           std::fabs(phi3) > 1.0;
}

}  // namespace tamberly
