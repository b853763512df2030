// Where the run's simulation seed came from, for the report that draws on it.
#pragma once

#include <string>

namespace tamberly {

enum class SeedSource { Default, SeedFile, Rules, RulesClock, ReuseClock };

struct RunSeed {
    SeedSource source = SeedSource::Default;
    int seed = 0;  // the seed the run started from
};

extern RunSeed RSEED;

// The seed the run starts from, and why.
void setRunSeed(SeedSource source, int seed);

// " RUN SEED:" with the seed and the reason, in the report's words.
std::string runSeedLine();

}  // namespace tamberly
