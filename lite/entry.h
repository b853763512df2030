// The light forecaster's entry routine.
#pragma once

#include <cstdint>

namespace vxlite {

// The eight arguments of the entry, as the caller passes them.
struct EntryArgs {
    int16_t IMODE;     // 0: load the model from the light-model files; else from MODEL, HISTDATA, FUTDATA
    char* SPATH;       // the run folder, 255 characters, may come back overwritten
    int16_t* MODELP;   // 20 model properties: 9 in (lines in MODEL), 1 and 8 out (forecasts made)
    char* MODEL;       // model lines of 60 characters
    double* HISTDATA;  // history values, series after series
    double* FUTDATA;   // future values of the inputs, series after series
    double* FOREOUT;   // forecasts out, elements 1..NF
    int16_t* ISTAT;    // status out
};

// Settles the run folder, loads the light model, forecasts and hands the
// forecasts back; ISTAT tells the outcome (the VELXLITE_ codes).
void VELXLITE(const EntryArgs& args);

}  // namespace vxlite
