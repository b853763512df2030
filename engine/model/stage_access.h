// What the model-building stages read and write at every step: an option
// word, a trigger, the output series, a line of the run report, the inputs
// by name, the parameter count and the residual sum of squares of the
// current model.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/triggers.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"

namespace tamberly::stage {

inline int& optint(int k) { return OPT.OPTINT(static_cast<std::size_t>(k)); }
inline bool trig(int slot) { return TRG.ITRIGGER(static_cast<std::size_t>(slot)) == 1; }
inline int output() { return SER.NSERIE; }

inline void report(const std::string& line) {
    if (FSV.LUOUT != 0) io::writeLine(FSV.LUOUT, line);
}

// True when the name of an input series begins with `prefix`.
inline bool anyInput(const char* prefix) {
    for (int i = 1; i < SER.NSERIE; ++i)
        if (SER.SERNAM(static_cast<std::size_t>(i)).rfind(prefix, 0) == 0) return true;
    return false;
}

// The parameters of the current model, counted (NPAZ under the caller's
// trace tag) into MODTAB.NPMOD.
inline int parameters(int itag) {
    int np = 0;
    NPAZ(np, itag);
    MODTAB.NPMOD = np;
    return np;
}

// The sum of squares of the current model's last `count` residuals.
inline double residualSquares(int count) {
    double ss = 0.0;
    for (int t = std::max(SER.NOB - count + 1, 1); t <= SER.NOB; ++t) {
        const double e = SER.XVAL(static_cast<std::size_t>(t), static_cast<std::size_t>(RESIDUAL_COLUMN));
        ss += e * e;
    }
    return ss;
}

// The sum of squares of the current model's last MLP.NRES residuals.
inline double residualSquares() { return residualSquares(MLP.NRES); }

}  // namespace tamberly::stage
