// CONSTANT: the constant (mean) model that replaces the model search when
// the data do not allow one.
#pragma once

#include <cstdint>

namespace tamberly {

// mode 3: at most 5 observations after the leading zeros were trimmed (none
// at all included), or an output without variance; 4: one observation; 5:
// fewer than 3 observations. The output series becomes the only series and
// its mean the one constant of every result: the forecast table VX50PRO.123
// (forecasts and both limits the constant, ENT.NF periods), the light model
// VELXLITE.VXL, <name>.MOD, the residuals, the details-report lines, and
// CONSTANT.ZZZ with the mode. An output trimmed away entirely gets the
// constant 0 over the observations handed in. Estimation is switched off.
// The objectives are not read. Leaves IRETC as the file layer left it.
void CONSTANT(int mode, std::int16_t* objectives);

}  // namespace tamberly
