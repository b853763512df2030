#include "batch/run/engine_inputs.h"

#include <algorithm>

namespace batchrun {
namespace {

std::size_t counted(int16_t value) { return static_cast<std::size_t>(std::max<int16_t>(0, value)); }

}  // namespace

void EngineInputs::clear() {
    objectives.fill(0);
    dataProp.fill(0);
    names.assign(kMaxSeries, std::string());
    types.assign(kMaxSeries, 0);
    hist.clear();
    future.clear();
    retained.clear();
    newSeries = 0;
}

std::size_t EngineInputs::historyCount() const { return counted(prop(1)) * counted(prop(5)); }
std::size_t EngineInputs::futureCount() const { return counted(newSeries) * counted(prop(6)); }
std::size_t EngineInputs::retainedCount() const { return counted(prop(1)) * counted(prop(7)); }

void EngineInputs::sizeValues() {
    hist.assign(historyCount(), 0.0);
    future.assign(std::min(futureCount(), kFutureSize), 0.0);
    retained.assign(retainedCount(), 0.0);
}

}  // namespace batchrun
