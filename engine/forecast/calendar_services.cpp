// RECONB, RULE: no calendar variables are generated yet, so there is
// nothing to rebuild and no rule to apply.
#include "engine/forecast/calendar_services.h"

#include "engine/control/trace.h"

namespace tamberly {

void RECONB(int, int) { logLine(" RECONB IS NOT AVAILABLE IN THIS BUILD"); }

void RULE(double*, double*) { logLine(" RULE IS NOT AVAILABLE IN THIS BUILD"); }

}  // namespace tamberly
