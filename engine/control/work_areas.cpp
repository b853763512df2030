// Definition of the shared return code.
#include "engine/control/retcode.h"

namespace tamberly {

int IRETC = 0;

}  // namespace tamberly
