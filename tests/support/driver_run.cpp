/*
 * Runs the driver through a shell pipe, collects its standard output line by line and turns its
 * wait status into an exit code.
 */
#include "tests/support/driver_run.h"

#include <sys/wait.h>

namespace vxtest {

FILE* startDriver(const std::string& arguments) {
    return popen((std::string(VX_APP_DIR) + "/vxrun " + arguments).c_str(), "r");
}

DriverOutput finishDriver(FILE* out) {
    DriverOutput run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) run.lines.emplace_back(buffer);
    const int status = pclose(out);
    // WEXITSTATUS has a meaning only after a normal exit.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

DriverOutput runDriver(const std::string& arguments) {
    FILE* out = startDriver(arguments);
    return out ? finishDriver(out) : DriverOutput{};
}

}  // namespace vxtest
