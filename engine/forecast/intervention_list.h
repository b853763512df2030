// INTEV: the list of the engine's intervention series ("I~" names) of the
// final model: INTRVENT.HTM, the pulse list <series>.OUT and the
// per-series lists <stem>.003 to <stem>.006.
#pragma once

#include <vector>

namespace tamberly {

// One intervention as the result arrays hand it back.
struct InterventionValues {
    double kind = 0;        // 1 pulse, 2 level shift, 3 seasonal pulse, 4 local trend, -9999 any other letter
    double period = 0;      // period number within the modelled data (columns 4-8 of the name)
    double year = 0;        // year of its observation
    double yearPeriod = 0;  // period of that year
    double coef = 0;        // first coefficient, as the list shows it (4 significant digits)
};

// imode 2: INTRVENT.HTM (one line per intervention series in data-set
// order, the name HTML-escaped) and <series>.OUT (the pulses by
// coefficient, unless NOAUX.ZMT); returns the list as written. imode 3, 4,
// 5: <stem>.003, .004, .005 (a count of the series added in this run, then
// in mode 3 each pulse's coefficient and period, in mode 4 each level
// shift's and seasonal pulse's); any other imode: <stem>.006 with
// INTRVENT.HTM's lines. Those modes return nothing. A model without "I~"
// series, or ROLLING.ZMT, writes nothing. A weighted model is listed as any
// other. The date of period p is that of observation p of the data in use,
// counted from the start as handed in.
std::vector<InterventionValues> INTEV(int imode);

}  // namespace tamberly
