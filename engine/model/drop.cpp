// DROP: not yet built; the data set stays whole.
#include "engine/model/drop.h"

#include "engine/control/trace.h"

namespace tamberly {

void DROP(int /*k*/) {
    Routine routine("DROP");
    logLine(" DROP IS NOT AVAILABLE IN THIS BUILD");
}

}  // namespace tamberly
