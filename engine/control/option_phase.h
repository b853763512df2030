// Starting model and control options: the third phase of every pass.
//
// The phase settles the model the pass starts from (a starting model of the
// caller, a stored model to reuse, a canned model form, or automatic
// modelling), loads the options (the control file or the defaults) and
// adjusts them by value trigger files and the shape of the data.
#pragma once

#include "engine/control/entry.h"

namespace tamberly {

enum class OptionPhaseEnd {
    Continue,  // the options stand; the pass goes on
    Failure,   // IRETC and OUTSTM say why; the failure path follows
    Exit,      // the status is in place; the common exit follows
};

OptionPhaseEnd optionPhase(const EntryArgs& args);

}  // namespace tamberly
