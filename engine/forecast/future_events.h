// The detected events a forecast's futures may meet again, at the rate and
// of the sizes the data showed them: pulses, level shifts and seasonal
// pulses (a season's level moving for good). The simulated paths draw them;
// limits that are not simulated carry the variance they add.
#pragma once

#include <vector>

namespace tamberly {

// Future pulse events as an explicit mixture: a pulse occurs in a future
// period with the rate at which the data showed them (detected pulses per
// period of the pool), its size one of the detected pulses' sizes, of
// either sign.
struct FuturePulses {
    double rate = 0;
    std::vector<double> sizes;
    std::vector<int> periods;  // the period of each size
};

// The detected pulses of periods first..last: pulse(t) the weight of the
// pulse input at period t, 0 where there is none.
FuturePulses futurePulses(const std::vector<double>& pulse, int first, int last);

// Each kind of event of periods first..last from its weights by period:
// pulses enter a future period's shock, a level shift moves the level from
// its lead on, a seasonal pulse its own season's level from its lead on.
struct FutureEvents {
    FuturePulses pulses, shifts, seasonalShifts;
};
FutureEvents futureEvents(const std::vector<double>& pulse, const std::vector<double>& shift,
                          const std::vector<double>& seasonalShift, int first, int last);

// The variance the events add to lead h on the model's scale, each kind
// at its rate times its sizes' mean square (either sign, mean 0), every
// future period independent: a pulse at lead s through the psi weight
// psi(h - s) (psi(0..h-1)), a level shift at each lead up to h in full, a
// seasonal pulse at each lead of h's season up to h among `seasons`.
double futureEventVariance(const FutureEvents& events, const double* psi, int h, int seasons);

}  // namespace tamberly
