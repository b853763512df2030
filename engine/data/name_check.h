// The series names of the data set against those of the starting model:
// inputs the model does not use leave the data set, model series the data
// set lacks leave the model. Series the engine regenerates (names beginning
// "I~", "FIXED_EFF", "FIXED_DAY", "FIXED_MON") stay on both sides.
//
// Routine: NAMECHEK. Names are compared over their significant characters
// within the first 14, case included.
#pragma once

#include <string>

namespace tamberly {

struct StartingModelName {
    std::string MODFIL;  // the starting-model file of the run; blank when there is none
};
extern StartingModelName SMN;

// Works on the series table, STARTMOD.123, QUICKF.MOD, DATAYOU.123 and
// DATARET.123. IRETC 2226 when the data set holds none of the model's
// series; GETMOD's code for a model file that does not read.
void NAMECHEK();

}  // namespace tamberly
