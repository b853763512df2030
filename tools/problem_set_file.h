// A problem-set file read with the product's reader, for the driver, the
// tests and the benchmarks.
#pragma once

#include <string>
#include <vector>

#include "common/problemset/asc_format.h"
#include "tools/problem_set.h"

namespace vxtools {

struct ProblemSetFile {
    problemset::ProblemSet set;        // complete only when `refusal` is empty
    std::string refusal;               // the reader's message when it refuses the file
    std::vector<std::string> notices;  // its warnings: names repaired, value lines read as 0
};

ProblemSetFile readProblemSetFile(const std::string& path);

// The entry's arrays of a problem-set file; false, with the reader's message
// in `error`, when the reader refuses it. Its notices are not kept.
bool readProblemSet(const std::string& path, ProblemSet& set, std::string& error);

}  // namespace vxtools
