/*
 * Turns a problem set into the fixed-width text and full-capacity arrays that the engine entry
 * receives as bare pointers. The constructor fills the inputs and makes room for the outputs,
 * `run` passes them all to the entry, and the results are then read from the same object. The
 * entry gets no array lengths, so the sizes chosen here must agree with its capacities.
 */
#include "tools/engine_call.h"

#include <algorithm>

#include "engine/entry/capacity.h"

namespace vxtools {

namespace {
// Cuts or fills with blanks to exactly `width`: "AB" at width 4 becomes "AB" and two blanks.
std::string padded(const std::string& s, std::size_t width) {
    std::string out = s.substr(0, std::min(s.size(), width));
    out.resize(width, ' ');
    return out;
}
}  // namespace

EngineCall::EngineCall(const ProblemSet& set, const std::string& folder)
    : runFolder(padded(folder, VX_FOLDER_LEN)),
      types(VX_MAX_SERIES, 0),
      counts(VX_COUNTS, 0),
      modelLines(static_cast<std::size_t>(VX_MODEL_LINES) * VX_MODEL_LINE_LEN, ' '),
      equationLines(static_cast<std::size_t>(VX_EQUATION_LINES) * VX_EQUATION_LINE_LEN, ' '),
      forecasts(VX_FORECAST_VALUES),
      fitted(VX_FITTED_VALUES),
      residuals(VX_FITTED_VALUES),
      adjusted(VX_FITTED_VALUES),
      interventions(VX_INTERVENTION_VALUES),
      statistics(VX_STATISTICS) {
    std::copy(std::begin(set.objectives), std::end(set.objectives), objectives);
    std::copy(std::begin(set.dataProperties), std::end(set.dataProperties), dataProperties);
    // Equal widths put name k, counted from 0, at offset k * VX_NAME_LEN; the resize below blanks
    // the unused slots.
    for (const auto& name : set.names) names += padded(name, VX_NAME_LEN);
    names.resize(static_cast<std::size_t>(VX_MAX_SERIES) * VX_NAME_LEN, ' ');
    std::copy(set.types.begin(), set.types.end(), types.begin());
    // The hand-back may return generated series too: room for all of them.
    const std::size_t values = static_cast<std::size_t>(
        vx_history_capacity(std::max<int>(set.dataProperties[4], 0), std::max<int>(set.dataProperties[6], 0)));
    historical = zeroedCopy(set.historical, values);
    future = zeroedCopy(set.future, static_cast<std::size_t>(VX_MAX_SERIES) * VX_MAX_FORECASTS);
    retained = zeroedCopy(set.retained, static_cast<std::size_t>(VX_MAX_SERIES) * VX_MAX_RETAINED);
}

int EngineCall::run(EntryFunction entry, int mode) {
    // Many neighbouring arguments share a type, so the compiler would not notice two swapped
    // arrays; keep the order of the entry's parameters.
    entry(static_cast<int16_t>(mode), runFolder.data(), objectives, dataProperties, names.data(), types.data(),
          historical.data(), future.data(), retained.data(), counts.data(), modelLines.data(), equationLines.data(),
          forecasts.data(), fitted.data(), residuals.data(), adjusted.data(), interventions.data(),
          statistics.data(), &status);
    return status;
}

std::string EngineCall::messageLine(int i) const {
    return modelLines.substr(static_cast<std::size_t>(i - 1) * VX_MODEL_LINE_LEN, VX_MODEL_LINE_LEN);
}

}  // namespace vxtools
