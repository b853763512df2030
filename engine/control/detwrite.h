// End of run and final status.
#pragma once

#include <string>

namespace tamberly {

// Turns IRETC into the status the caller receives (the code itself, 21 for
// a stop request), fetches the code's text and, for a failed or stopped run,
// keeps the evidence under the output series' file stem. `text` receives the 60
// characters of status text (left alone for code 0). IRETC ends equal to the
// status.
void DETWRITE(int itag, std::string& text, int& status);

// The file stem of the per-series files, OUTSTM(1:LOUTST) as a plain file
// name of the run folder; DETWRITE cleans OUTSTM and LOUTST first.
std::string runStem();

// Closes the scratch files a model-building stage holds open when it leaves early.
void BJMEXIT(int icode);

}  // namespace tamberly
