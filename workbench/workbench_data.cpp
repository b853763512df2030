/*
 * Holds the program's single WorkbenchData, built on the first wbData() call, and counts how many
 * leading fitted values equal the data.
 */
#include "workbench/workbench_data.h"

#include <algorithm>

int WorkbenchData::startUpFits() const {
    const std::size_t fitted = std::min<std::size_t>(static_cast<std::size_t>(std::max<int>(iMOdelP(5), 0)), dFitted.size());
    // Offset of the compared series: DataProp(1) = 3 and DataProp(5) = 50 give 100.
    const std::size_t output = static_cast<std::size_t>(std::max(DataProp(1) - 1, 0) * std::max<int>(DataProp(5), 0));
    std::size_t n = 0;
    while (n < fitted && output + n + 1 <= dHistDataCopy.size() && dFitted(n + 1) == dHistDataCopy(output + n + 1)) ++n;
    return static_cast<int>(n);
}

WorkbenchData& wbData() {
    static WorkbenchData data;
    return data;
}
