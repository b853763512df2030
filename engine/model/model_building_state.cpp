/*
 * Holds the shared model-building state, which a reset overwrites with a freshly constructed
 * object.
 */
#include "engine/model/model_building_state.h"

namespace tamberly {

ModelBuildingState MBS;

ModelBuildingState::ModelBuildingState() {
    constexpr int units[WORK_FILE_UNITS] = {42, 43, 44, 45, 46, 47, 48, 49, 50, 56};
    // LUWORK counts from 1, units from 0.
    for (int k = 1; k <= WORK_FILE_UNITS; ++k) LUWORK(static_cast<std::size_t>(k)) = units[k - 1];
}

void resetModelBuildingState() { MBS = ModelBuildingState{}; }

}  // namespace tamberly
