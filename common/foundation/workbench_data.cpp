/*
 * Hands out the program's one data instance and passes the last run's fitted values and output
 * history to the free startUpFits().
 */
#include "common/foundation/workbench_data.h"

#include <algorithm>

#include "common/forecast/start_up_fits.h"

int WorkbenchData::startUpFits() const {
    const std::size_t fitted = std::min<std::size_t>(static_cast<std::size_t>(std::max<int>(iMOdelP(5), 0)), dFitted.size());
    // The output series comes last: with 3 series of 100 observations its history starts at offset
    // 200.
    const std::size_t output = static_cast<std::size_t>(std::max(DataProp(1) - 1, 0) * std::max<int>(DataProp(5), 0));
    const std::size_t history = dHistDataCopy.size() > output ? dHistDataCopy.size() - output : 0;
    return static_cast<int>(::startUpFits({dFitted.data(), fitted}, {dHistDataCopy.data() + std::min(output, dHistDataCopy.size()), history}));
}

WorkbenchData& wbData() {
    static WorkbenchData data;
    return data;
}
