// The three parts of the option phase and what they hand each other.
#pragma once

#include <cstddef>
#include <string>

#include "engine/control/entry.h"
#include "engine/control/option_phase.h"
#include "engine/control/options.h"
#include "engine/control/triggers.h"
#include "engine/data/series_table.h"

namespace tamberly::pass_options {

constexpr int OBJ_AUTOMATIC = 0;
constexpr int OBJ_IDENTIFY_ONLY = 97;
constexpr int OBJ_STARTING_MODEL = 99;
constexpr int OBJ_REUSE = 199;
constexpr int OBJ_MODEL_FORMS_LAST = 52;

// Word 26 as the option phase reads it: a stored model is reused.
constexpr int REUSE = opt::SIMULATION;
// Word 30 as the option phase reads it: the tournament's model-building switch.
constexpr int MODEL_BUILDING = opt::IDENTIFICATION;

struct PassOptions {
    bool loaded = false;         // the options of the pass are in the store
    bool forecastsFixed = false; // NF came from NUMBFORE.ZMT or the control file
};

inline int& optint(int word) { return OPT.OPTINT(static_cast<std::size_t>(word)); }
inline double& optreal(int word) { return OPT.OPTREAL(static_cast<std::size_t>(word)); }
inline int& slot(int k) { return TRG.ITRIGGER(static_cast<std::size_t>(k)); }
inline bool isOn(int k) { return slot(k) == 1; }
inline bool controlFile() { return TRG.ICTLFL == 1; }
inline double* outputSeries() { return &SER.XVAL(1, static_cast<std::size_t>(SER.NSERIE)); }
inline bool reuse() { return optint(REUSE) == 1; }

// No forecasts: NF, word 21 and the counts of future and retained values
// cleared, their data files deleted.
void dropForecasts(const EntryArgs& args);
// The data set rebuilt from the series table (FAST.DAT written and read back).
void rebuildData(int writeTag, int readTag);

// The stored-model file of the output series, at most `most` characters.
std::string modelFileName(int most);

// A: the starting model and the model form.
void startingModel(const EntryArgs& args, PassOptions& pass);
// B: the options loaded; IRETC (with OUTSTM) when the control file fails.
void loadOptions(const EntryArgs& args, PassOptions& pass);
// C: the adjustments after loading.
OptionPhaseEnd adjustOptions(const EntryArgs& args, PassOptions& pass);

}  // namespace tamberly::pass_options
