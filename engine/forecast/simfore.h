// SIMFORE: forecasts of the output series from the stored light model that
// the light forecaster copied under the stem WELXLITE (WELXLITE.VXL, .HIS,
// .FUT; layout in core/light_model_files.h).
#pragma once

#include <cstdint>

namespace tamberly {

// The caller's arrays SIMFORE fills.
struct SimforeOutputs {
    char* modelLines = nullptr;        // lines of 60 characters: the lines of WELXLITE.VXL
    int lineCapacity = 0;              // lines modelLines holds
    std::int16_t* modelProperties = nullptr;  // elements 1 and 8: the stored number of forecasts
    double* forecasts = nullptr;       // lead times 1..NF
    int forecastCapacity = 0;
};

// Nothing at all without WELXLITE.VXL. Otherwise: a diagnostic draw of 10000
// normal deviates (seed 45.2) into BEGHIST.TXT and the trace SIMFORE.TXT;
// then each lead time's forecast is the stored baseline plus the output's
// lagged terms plus every input's terms, where an input whose reached values
// all lie at 32.0 adds nothing (those values count as 0 from then on), and
// the output's power transform is undone at the end. A model whose counts
// pass its files' limits or the caller's arrays is refused (IRETC 2973, the
// reason in the trace); the arrays are then untouched.
void SIMFORE(const SimforeOutputs& out);

}  // namespace tamberly
