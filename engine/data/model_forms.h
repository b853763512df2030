// PRESPEC: the data set and starting model of a run that asks for a special
// model form (SPECIAL.MDL): leading zeros dropped and the set committed, a
// TSF form refused on too short a series, the family set up by SPECIAL, and
// for the forms estimated as ordinary models SPECIAL.MDL written as the
// starting model STARTMOD.123 under the output's name, its shape giving the
// model code the model stage reads.
#pragma once

#include <cstdint>

namespace tamberly {

// objcode: in, the objective; out, the family's code from SPECIAL or the
// model code 2 to 9. IRETC 2105 for a TSF form on fewer than 1.5 x NPER
// observations left after dropped leading zeros; SPECIAL's codes.
void PRESPEC(std::int16_t& objcode);

}  // namespace tamberly
