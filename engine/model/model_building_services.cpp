// STAGE.
#include "engine/model/model_building_services.h"

#include <fstream>

#include "engine/core/files.h"
#include "engine/model/model_building_state.h"

namespace tamberly {

namespace {

constexpr int kMarkedStages = 4;  // STAGE1.123 .. STAGE4.123, the progress windows' markers

std::string markerName(int stage) { return "STAGE" + std::to_string(stage) + ".123"; }

}  // namespace

void STAGE(int n) {
    MBS.ISTAGE = n;
    // The progress windows name the stage from the one marker in the run
    // folder; it changes only when the stage does.
    if (n == MBS.markerStage || n < 1 || n > kMarkedStages) return;
    if (MBS.markerStage != 0) files::remove(markerName(MBS.markerStage));
    std::ofstream(files::resolve(markerName(n)), std::ios::binary | std::ios::trunc);
    MBS.markerStage = n;
}

void removeStageMarker() {
    if (MBS.markerStage != 0) files::remove(markerName(MBS.markerStage));
    MBS.markerStage = 0;
}

}  // namespace tamberly
