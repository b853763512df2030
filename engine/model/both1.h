// The tournament of modelling strategies for the output series.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/nash.h"

namespace tamberly {

// The tournament's own record, reset at every call.
struct TournamentArea {
    double SOSB = NO_BEST_SOS; // best residual sum of squares so far
    int NPARB = 999999;        // parameter count of the best model
    double MSEB = 1e30;        // residual mean square of the best model
    int IWINT = 0;             // trial number of the recorded winner
    std::string WINTRL = "  "; // loop index of the recorded winner, I2 (" 1" when no tournament ran)
    double bestMse = 0;        // MSEB at the last recorded winner
    int winnerTrends = 0;      // INCLUDE LOCAL TRENDS of the recorded winner
    int trials = 0;            // trials that ran to a comparison (for the tests)
    double THRLP = 0;          // threshold word of the loop, 9.0 while intervention detection competes
    int stepsOnNewScale = 0;   // INCLUDE STEP at the start, for the final pass of a winner without the search
};

extern TournamentArea TRN;

// Builds, estimates, checks and forecasts the model of the output series of
// the working data set, leaving the final model and its reports in the run
// folder. In scratch-file mode up to five modelling passes with different
// intervention strategies compete (NASH) and the winner's strategy is run
// again for the real report; otherwise one plain run of the model-building
// loop, from STARTMOD.123 when the engine is not to identify the model.
// objectives(1) is the first objective code; modelBuilt is handed to the
// modelling passes. IRETC 0 after a sound run, 21 after a stop request, or
// the code of the failing stage.
void BOTH1(std::int16_t* objectives, std::int16_t* dataProperties, std::int16_t* counts, int& modelBuilt);

}  // namespace tamberly
