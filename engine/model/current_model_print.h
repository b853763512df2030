// The current equation of the model table printed into the report.
#pragma once

namespace tamberly {

// PRTMOD of every series of the current equation: mode 0 the estimated
// model, 3 the identified one; tag the print tag.
void printCurrentModel(int mode, int tag);

}  // namespace tamberly
