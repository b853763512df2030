// DROP: removal of leading observations from every series of the working
// data set.
#pragma once

namespace tamberly {

// With k above 0 removes the first k observations; with k 0 those before
// the output series' first non-zero value. Moves the start on, sets NDROP
// and rewrites FAST.DAT. Sets no return code. Model building is not part of
// this build: the routine only says so in the run log and removes nothing.
void DROP(int k);

}  // namespace tamberly
