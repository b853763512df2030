// The exported entry: a C-linkage shim over the engine's own entry routine.
#include "engine/entry/veltrix.h"

#include "engine/control/entry.h"

// C linkage keeps the symbol name unmangled for callers in C, and default visibility exports it
// even when the library is built with hidden symbols.
extern "C" __attribute__((visibility("default"))) void veltrix(
    int16_t mode, char* runFolder, int16_t* objectives, int16_t* dataProperties, char* seriesNames,
    int16_t* dataTypes, double* historical, double* future, double* retained, int16_t* counts,
    char* messageLines, char* textLines, double* forecasts, double* results14, double* results15,
    double* results16, double* results17, double* modelValues, int16_t* status) {
    // Filled by position: swapping two pointers of the same type would still compile and silently
    // exchange arguments.
    tamberly::EntryArgs args{mode,        runFolder,  objectives, dataProperties, seriesNames,
                             dataTypes,   historical, future,     retained,       counts,
                             messageLines, textLines, forecasts,  results14,      results15,
                             results16,   results17,  modelValues, status};
    tamberly::VELTRIX(args);
}
