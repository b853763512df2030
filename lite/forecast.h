// The light forecast: period by period from the tables, then back to the
// original scale, negatives set to zero, handed back to the caller.
#pragma once

#include <cstdint>

namespace vxlite {

// Forecasts the NF periods of the loaded model. FOREOUT(1..NF) receives the
// forecasts, MODELP(1) and MODELP(8) the number of forecasts. Where the
// caller's FOREOUT(NF+s) and FOREOUT(2NF+s) bracketed its forecast of period
// s, they come back moved with the new forecast on the model's scale. The
// status,
// VELXLITE_HUGE_VALUE when a forecast is no finite number (then FOREOUT
// from that period on and MODELP are left as they were).
int forecastFromTables(int16_t* MODELP, double* FOREOUT);

}  // namespace vxlite
