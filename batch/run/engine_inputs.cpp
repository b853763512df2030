#include "batch/run/engine_inputs.h"

namespace batchrun {

void EngineInputs::clear() {
    objectives.fill(0);
    dataProp.fill(0);
    names.assign(kMaxSeries, std::string());
    types.assign(kMaxSeries, 0);
    hist.assign(kHistoricalSize, 0.0);
    future.assign(kFutureSize, 0.0);
    retained.assign(kRetainedSize, 0.0);
    newSeries = 0;
}

}  // namespace batchrun
