// STAGE.
#include "engine/model/model_building_services.h"

#include <string>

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
    // The marker is renamed from stage to stage: one file that changes its
    // name, not one deleted and another made for every change.
    const std::string next = files::resolve(markerName(n));
    bool moved = false;
    if (MBS.markerStage != 0) {
        const std::string last = files::resolve(markerName(MBS.markerStage));
        moved = files::exists(last) && files::rename(last, next);
        if (!moved) files::remove(last);
    }
    if (!moved) files::makeEmpty(next);
    MBS.markerStage = n;
}

void removeStageMarker() {
    if (MBS.markerStage != 0) files::remove(markerName(MBS.markerStage));
    MBS.markerStage = 0;
}

}  // namespace tamberly
