// S1HCOM, PRTS1H: the title block that names the series a report page is
// about and, for the output series of a model with inputs, its inputs.
#pragma once

#include <string>

namespace tamberly {

// The type word of a detected intervention named "I~" + letter + period
// (PULSE, DYN P, LEVEL, SEASP, TIME); empty for any other series.
std::string interventionWord(const std::string& name);

// Term label and name text of series iser (0: the output iout) into field 1
// and from the first column of field 2 of the template row in TXTBUF.
void S1HCOM(int iser, int iout);

// The four title lines from template line iline (iline moves past them),
// the second filled by S1HCOM, the third one line per input of the output
// series' model; two empty lines follow.
void PRTS1H(int& iline, int iser, int iout);

}  // namespace tamberly
