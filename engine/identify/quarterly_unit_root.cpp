// quarterlyUnitRoot, monthlyUnitRoot, quarterlyShiftedLevel.
#include "engine/identify/quarterly_unit_root.h"

#include "engine/data/series_table.h"
#include "engine/identify/unit_root.h"

namespace tamberly {

namespace {

bool singleSeriesUnitRoot(int period) {
    return SER.NPER == period && SER.NSERIE == 1 && regularUnitRoot(SER.XVAL.column(SER.NSERIE), SER.NOB);
}

}  // namespace

bool quarterlyUnitRoot() { return singleSeriesUnitRoot(4); }

bool monthlyUnitRoot() { return singleSeriesUnitRoot(12); }

bool quarterlyShiftedLevel() {
    return SER.NPER == 4 && SER.NSERIE == 1 && levelShiftsOnce(SER.XVAL.column(SER.NSERIE), SER.NOB);
}

}  // namespace tamberly
