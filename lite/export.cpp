// The exported entry: a C-linkage shim over the library's own entry routine.
#include "lite/velxlite.h"

#include "engine/core/units.h"
#include "lite/entry.h"

extern "C" __attribute__((visibility("default"))) void velxlite(int16_t mode, char* runFolder, int16_t* modelProps,
                                                                char* modelLines, double* history, double* future,
                                                                double* forecasts, int16_t* status) {
    vxlite::EntryArgs args{mode, runFolder, modelProps, modelLines, history, future, forecasts, status};
    try {
        vxlite::VELXLITE(args);
    } catch (...) {
        // Only memory can run out here; nothing may cross into the caller.
        tamberly::io::closeAll();
        if (status) *status = VELXLITE_MODEL_TOO_LARGE;
    }
}
