// Argument checks and working data: the second phase of every pass.
//
// The phase takes the problem set from the entry's arguments or, in array
// mode, from ARRAY.API; checks and normalises the objective code and the data
// properties; builds the working data set; removes inputs that do not vary;
// and ends with the checks the model set-up relies on. On the argument path
// the guard CHKARG runs first, so that no count of the caller reads or
// writes past an array.
#pragma once

#include <string>

#include "engine/control/entry.h"

namespace tamberly {

// What the phase leaves for the later phases of the pass.
struct ArgumentPhaseArea {
    std::string firstName = std::string(22, ' ');  // name of series 1 as handed in, for the end of the pass
    bool modelFormChosen = false;                  // the caller chose a model form (objective not 0, ALLOWMOD.ZMT off)
    bool regression = false;                       // objective 201: a regression asked for
    bool noForecast = false;                       // no forecasts asked for
    bool fromArrayFile = false;                    // the problem set came from ARRAY.API
};

extern ArgumentPhaseArea ARG;

// How the phase ends.
enum class ArgumentPhaseEnd {
    Continue,       // the working data set stands; the pass goes on
    Failure,        // IRETC and OUTSTM say why; the failure path follows
    Exit,           // the status is in place; the common exit follows
    ModelReplaced,  // the data allow no model search: CONSTANT made the model
    RollingStart,   // a rolling horizon is set up: its first step begins with the next pass
};

// Runs the phase: the array path (ENT.IABJ 1) or the argument path, then the
// steps of both. Every failure sets IRETC and tags OUTSTM with the step that
// failed.
ArgumentPhaseEnd argumentPhase(const EntryArgs& args);

// The guard of the argument path: the counts against the capacities of the
// arrays, the types, the names and the values, before any array is read. The
// series table takes the handed-in names (so that a failure is filed under
// the output series); a single series asking for more than 600 forecasts is
// cut to 600. IRETC on the first fault.
void CHKARG(const EntryArgs& args);

}  // namespace tamberly
