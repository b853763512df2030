#include "engine/identify/stop_request.h"

#include "engine/control/file_services.h"
#include "engine/control/retcode.h"

namespace tamberly {

bool stopRequested() {
    if (!fileExists("KILLFREE.ZMT")) return false;
    IRETC = RC_STOP_REQUESTED;
    return true;
}

}  // namespace tamberly
