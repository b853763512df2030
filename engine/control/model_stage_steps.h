// The steps of the model-stage set-up that have files of their own, and the
// small helpers they share.
#pragma once

#include <cstddef>

#include "engine/control/entry.h"
#include "engine/control/option_phase_steps.h"

namespace tamberly::model_stage {

using pass_options::controlFile;
using pass_options::isOn;
using pass_options::optint;
using pass_options::optreal;
using pass_options::slot;

inline void setSlot(int k, bool on) { slot(k) = on ? 1 : 0; }
inline const double* outputValues() { return SER.XVAL.column(static_cast<std::size_t>(SER.NSERIE)); }

// The output series becomes the data set's only series.
void outputAlone();

// DETCHK on the inputs unless inputCheckDone (then set); IRETC `code` when no
// series is left, DETCHK's own when it fails.
bool checkInputsOnce(bool& inputCheckDone, int code);

// K: outputs that are constant, a straight line or a single observation get
// their model without a search; false when a step fails (IRETC says why).
// inputCheckDone: the input check already ran in this pass.
bool outputsWithoutVariation(bool& inputCheckDone);

// L: the stored model against the data; false when a step fails.
bool reusePreparation();

// M: the last option rules.
void lastOptionRules(const EntryArgs& args);

// N: the fixed configuration of SWISS.ZMT.
void swissConfiguration();

// O: the final checks; false to leave the pass (IRETC says why, 9800 for the
// simulation-only run). qubix: QUBIX.ZMT stood as the pass began.
bool finalChecks(const EntryArgs& args, bool qubix);

}  // namespace tamberly::model_stage
