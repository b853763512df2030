// The argument arrays of one engine call, sized by the entry's capacities and
// filled from a problem set; shared by the driver and the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/problem_set.h"
#include "tools/zeroed_values.h"

namespace vxtools {

using EntryFunction = void (*)(int16_t, char*, int16_t*, int16_t*, char*, int16_t*, double*, double*, double*,
                               int16_t*, char*, char*, double*, double*, double*, double*, double*, double*,
                               int16_t*);

struct EngineCall {
    EngineCall(const ProblemSet& set, const std::string& runFolder);
    EngineCall(const problemset::ProblemSet& set, const std::string& runFolder)
        : EngineCall(callArrays(set), runFolder) {}

    // Calls the entry with every array; returns the status of argument 19.
    int run(EntryFunction entry, int mode);

    // Element `i` (from 1) of argument 11, the message and model lines.
    std::string messageLine(int i) const;
    std::string runFolderText() const { return runFolder; }

    std::int16_t objectives[3];
    std::int16_t dataProperties[8];
    std::string runFolder;
    std::string names;
    std::vector<std::int16_t> types;
    ZeroedValues<double> historical, future, retained;
    std::vector<std::int16_t> counts;
    std::string modelLines, equationLines;
    ZeroedValues<double> forecasts, fitted, residuals, adjusted, interventions, statistics;
    std::int16_t status = 0;
};

}  // namespace vxtools
