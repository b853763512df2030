// Test support: the driver (vxrun in the application folder) run as a user
// runs it, from its command line.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace vxtest {

// What the driver printed and how it ended.
struct DriverOutput {
    std::vector<std::string> lines;  // as printed, each with its line end
    int exitCode = -1;               // -1 when it did not exit on its own
};

// Starts the driver with `arguments` after the program's name (a shell
// command line: "2>&1" joins its errors to the lines); null when it cannot.
FILE* startDriver(const std::string& arguments);

// Reads a started driver's lines to their end and waits for its exit.
DriverOutput finishDriver(FILE* out);

// Starts and finishes one run; no lines and -1 when it cannot start.
DriverOutput runDriver(const std::string& arguments);

}  // namespace vxtest
