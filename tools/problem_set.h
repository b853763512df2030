// The arrays of one problem set as the entry takes them: objectives, data
// properties, names, data types, historical, future and retained values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/problemset/asc_format.h"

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

// The arrays of a problem set as the reader or a simulation holds it.
ProblemSet callArrays(const problemset::ProblemSet& set);

}  // namespace vxtools
