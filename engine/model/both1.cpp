// BOTH1: model building is not yet part of this engine; the stage ends the
// pass with its own code instead of inventing a model.
#include "engine/model/both1.h"

#include "engine/control/retcode.h"
#include "engine/control/trace.h"

namespace tamberly {

void BOTH1(std::int16_t* /*objectives*/, std::int16_t* /*dataProperties*/, std::int16_t* /*counts*/,
           int& /*modelBuilt*/) {
    Routine routine("BOTH1");
    logLine(" THE MODEL-BUILDING STAGE IS NOT AVAILABLE IN THIS BUILD");
    IRETC = RC_STAGE_NOT_BUILT;
}

}  // namespace tamberly
