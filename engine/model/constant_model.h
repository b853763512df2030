// CONSTANT: the constant (mean) model that replaces the model search when
// the data do not allow one.
#pragma once

#include <cstdint>

namespace tamberly {

// mode 3: a constant output, or at most 5 observations; 4: one observation;
// 5: fewer than 3 observations. Writes the details-report lines and the final
// model. Model building is not part of this build: the routine says so in
// the run log and sets IRETC to RC_STAGE_NOT_BUILT.
void CONSTANT(int mode, std::int16_t* objectives);

}  // namespace tamberly
