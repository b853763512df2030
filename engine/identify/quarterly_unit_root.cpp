// quarterlyUnitRoot.
#include "engine/identify/quarterly_unit_root.h"

#include "engine/data/series_table.h"
#include "engine/identify/unit_root.h"

namespace tamberly {

bool quarterlyUnitRoot() {
    return SER.NPER == 4 && SER.NSERIE == 1 && regularUnitRoot(SER.XVAL.column(SER.NSERIE), SER.NOB);
}

}  // namespace tamberly
