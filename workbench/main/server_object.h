// The engine and light server objects of the open problem set, as far as
// the main window hands them its data before a run: the ProgID they were
// created for, the caller code and the data types. The run itself drives
// the server processes.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

struct ServerObject {
    QString progId;                // "ZODOdedur.clZODOdedur" or "VAZEvav.clVAZEvav"
    int16_t Caller = 0;            // 2: the workbench
    std::vector<int16_t> DataType; // data type of each series in file order
};
