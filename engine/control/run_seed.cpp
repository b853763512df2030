/*
 * Keeps the seed and its source in the global RSEED, which setRunSeed fills and runSeedLine turns
 * into a report line.
 */
#include "engine/control/run_seed.h"

#include "engine/core/format.h"

namespace tamberly {

RunSeed RSEED;

void setRunSeed(SeedSource source, int seed) {
    RSEED.source = source;
    RSEED.seed = seed;
}

std::string runSeedLine() {
    // A source added to the enum without a case below would keep this empty text, and the line
    // would end after the seed.
    const char* why = "";
    switch (RSEED.source) {
        case SeedSource::Default:
            why = " (THE DEFAULT: NO SEED.ZMT, AND THE RULES' SEED IS READ FOR A STARTING MODEL ONLY)";
            break;
        case SeedSource::SeedFile: why = " (READ FROM SEED.ZMT)"; break;
        case SeedSource::Rules: why = " (THE RULES' SEED VALUE TO START)"; break;
        case SeedSource::RulesClock: why = " (FROM THE CLOCK: THE RULES' SEED VALUE TO START IS 0)"; break;
        case SeedSource::ReuseClock: why = " (FROM THE CLOCK, FOR THE REUSE OF A STORED MODEL)"; break;
    }
    return " RUN SEED:" + fmt::write("(I12)", {RSEED.seed}) + why;
}

}  // namespace tamberly
