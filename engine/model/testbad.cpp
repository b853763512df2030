// TESTBAD.
#include "engine/model/testbad.h"

#include "engine/control/trace.h"

namespace tamberly {

// Constructs the scoped Routine object under its name, then returns.
void TESTBAD() { Routine routine("TESTBAD"); }

}  // namespace tamberly
