// RECONB, RULE: no calendar variables are generated yet, so there is
// nothing to rebuild and no rule to apply.
#include "engine/forecast/calendar_services.h"

namespace tamberly {

void RECONB(int, int) {}

void RULE(double*, double*) {}

}  // namespace tamberly
