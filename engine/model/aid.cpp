// Placeholder until the detection stage lands: nothing is detected.
#include "engine/model/aid.h"

namespace tamberly {

void AID(int, int& verdict, int) { verdict = 0; }

}  // namespace tamberly
