// The tournament of modelling strategies for the output series.
#pragma once

#include <cstdint>

namespace tamberly {

// Builds, estimates, checks and forecasts the model of the output series of
// the working data set, leaving the final model and its reports in the run
// folder. IRETC 0 after a sound run, 21 after a stop request.
void BOTH1(std::int16_t* objectives, std::int16_t* dataProperties, std::int16_t* counts, int& modelBuilt);

}  // namespace tamberly
