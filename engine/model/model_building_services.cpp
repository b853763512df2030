// STAGE.
#include "engine/model/model_building_services.h"

namespace tamberly {

// No progress display yet: nothing to record.
void STAGE(int) {}

}  // namespace tamberly
