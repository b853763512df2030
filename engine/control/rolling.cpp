// MAKESCA: not yet built; a rolling-horizon run is refused and the call
// makes one ordinary pass.
#include "engine/control/rolling.h"

#include "engine/control/trace.h"
#include "engine/control/triggers.h"

namespace tamberly {

void MAKESCA(int /*w*/) {
    Routine routine("MAKESCA");
    logLine(" MAKESCA IS NOT AVAILABLE IN THIS BUILD");
    TRG.ITRIGGER(TRIG_ROLLING) = 0;
}

}  // namespace tamberly
