// The id of the process running now, known without asking the system each
// time, and right in a child however the child was made.
#pragma once

#include <sys/types.h>

namespace tamberly {

pid_t thisProcess();

}  // namespace tamberly
