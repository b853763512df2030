// The option store as a stage found it, put back when the stage is left.
#pragma once

#include "engine/control/options.h"

namespace tamberly {

// Keeps the option words, the real options and the report switches at
// construction and restores them at destruction unless release() was
// called, so that no early way out of a stage leaves its switches behind.
class OptionsKept {
public:
    OptionsKept() : optint_(OPT.OPTINT), optreal_(OPT.OPTREAL), iprsw_(OPT.IPRSW) {}
    ~OptionsKept() {
        if (!kept_) return;
        OPT.OPTINT = optint_;
        OPT.OPTREAL = optreal_;
        OPT.IPRSW = iprsw_;
    }
    OptionsKept(const OptionsKept&) = delete;
    OptionsKept& operator=(const OptionsKept&) = delete;

    // The stage ended normally: its options stand.
    void release() { kept_ = false; }

private:
    Array1<int, 146> optint_;
    Array1<double, 42> optreal_;
    Array1<int, 60> iprsw_;
    bool kept_ = true;
};

}  // namespace tamberly
