// Reads a problem-set (.ASC) file: one value a line, the first field of a
// comma-separated record, in the order objectives, data properties, names,
// data types, historical, future and retained values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vxtools {

struct ProblemSet {
    std::int16_t objectives[3] = {0, 0, 0};
    std::int16_t dataProperties[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<std::string> names;     // inputs first, the output series last
    std::vector<std::int16_t> types;
    std::vector<double> historical;     // series after series
    std::vector<double> future;         // typed inputs' future values
    std::vector<double> retained;
    int typedInputs = 0;                // inputs of data type 1 to 3
};

// Reads `path` into `set`; on failure returns false with `error` naming the
// line at fault.
bool readProblemSet(const std::string& path, ProblemSet& set, std::string& error);

}  // namespace vxtools
