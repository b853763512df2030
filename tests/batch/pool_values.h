// The values make_pool.R wrote to tests/fixtures/batch/pool/ftest.txt, by name.
#pragma once

#include <fstream>
#include <map>
#include <string>

#include "tests/support/run_folder.h"

namespace vxtest {

inline std::map<std::string, double> poolValues() {
    std::ifstream in(fixture("batch/pool/ftest.txt"));
    std::map<std::string, double> values;
    std::string name;
    double value = 0;
    while (in >> name >> value) values[name] = value;
    return values;
}

}  // namespace vxtest
