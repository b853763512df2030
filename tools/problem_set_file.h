// A problem-set file read with the product's reader, for the driver, the
// tests and the benchmarks.
#pragma once

#include <string>
#include <vector>

#include "common/problemset/asc_format.h"

namespace vxtools {

struct ProblemSetFile {
    problemset::ProblemSet set;        // complete only when `refusal` is empty
    std::string refusal;               // the reader's message when it refuses the file
    std::vector<std::string> notices;  // its warnings: names repaired, value lines read as 0
};

ProblemSetFile readProblemSetFile(const std::string& path);

}  // namespace vxtools
