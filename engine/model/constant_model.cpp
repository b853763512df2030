// CONSTANT: not yet built; the pass ends with the stage's own code rather
// than with an invented model.
#include "engine/model/constant_model.h"

#include "engine/control/retcode.h"
#include "engine/control/trace.h"

namespace tamberly {

void CONSTANT(int /*mode*/, std::int16_t* /*objectives*/) {
    Routine routine("CONSTANT");
    logLine(" CONSTANT IS NOT AVAILABLE IN THIS BUILD");
    IRETC = RC_STAGE_NOT_BUILT;
}

}  // namespace tamberly
