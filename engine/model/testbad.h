// TESTBAD: a check point of model building that the entry calls once the
// working data set stands.
#pragma once

namespace tamberly {

// Does nothing.
void TESTBAD();

}  // namespace tamberly
