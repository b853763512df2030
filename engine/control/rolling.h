// MAKESCA: the rolling-horizon set-up (the origins, the step files
// ROLL0nnn.SCA and the copy CURRENT.000).
#pragma once

namespace tamberly {

// w is the window length from FINDWIND.ZMT (0 when there is none). Sets no
// return code; a refusal only switches ROLLING.ZMT off, with the reason in
// the run log. The set-up is not part of this build: every call is refused.
void MAKESCA(int w);

}  // namespace tamberly
