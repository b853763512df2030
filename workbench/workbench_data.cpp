#include "workbench/workbench_data.h"

WorkbenchData& wbData() {
    static WorkbenchData data;
    return data;
}
