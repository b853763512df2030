// Loading the light model into the tables: from the entry's arguments or
// from the light-model files VELXLITE.VXL, .HIS and .FUT.
#pragma once

#include <string>
#include <vector>

#include "engine/core/light_model_files.h"
#include "lite/entry.h"

namespace vxlite {

// The model that the arguments hand over, read before anything is logged.
struct ArgumentModel {
    int status = 0;                        // a VELXLITE_ code
    std::string why;                       // what is wrong when status is not 0
    std::vector<std::string> lines;        // the model lines, MODELP(9) of them at most
    tamberly::lightmodel::Model model;     // with its history and future values
};

// Reads the model lines, history and future values of the arguments.
ArgumentModel readArgumentModel(const EntryArgs& a);

// Logs the loading, fills the tables and writes the trace copies of the
// arguments' model. Returns a VELXLITE_ code.
int loadFromArguments(const ArgumentModel& am);

// Reads the light-model files, copies their lines to MODEL, logs the loading
// and fills the tables. Returns a VELXLITE_ code.
int loadFromFiles(const EntryArgs& a);

// The entry's status for a reading outcome.
int statusOf(tamberly::lightmodel::Status st);

}  // namespace vxlite
