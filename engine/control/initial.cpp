// INITIAL: the start of a run.
#include "engine/control/initial.h"

#include "engine/control/catalogue.h"
#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/trace.h"
#include "engine/core/text.h"
#include "engine/core/units.h"

namespace tamberly {

void INITIAL() {
    Routine routine("INIT");
    // Units left open by an earlier call; the run log and the snoop file stay.
    for (int unit = 7; unit <= 99; ++unit)
        if (unit != LU_RUNLOG && unit != LU_SNOOP) io::close(unit, false);
    FSV.IUNUSE.fill(0);
    if (ENT.IMODE == 5) ENT.IMODE = 4;
    IRIDA("SESAME.TXT");
    TRC.DETNAM = text::fixed("DETAILS.HTM", 12);
    MAKEBJ1B();
    MAKEBJ1C();
}

}  // namespace tamberly
