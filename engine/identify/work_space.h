// The work spaces of identification, estimation and checking, cleared at the
// start of every pass.
#pragma once

#include "engine/core/array1.h"

namespace tamberly {

constexpr int MAXRWS = 3237213;  // reals of the real work space
constexpr int MAXIWS = 22952;    // integers of the integer work space
constexpr int MAXWSER = 10000;   // values of the working series

struct WorkSpace {
    Array1<double, MAXRWS> RWS;   // real work space of the stages
    Array1<int, MAXIWS> IWS;      // integer work space
    Array1<double, MAXWSER> WSER; // working copy of the series under identification
};

extern WorkSpace WKS;

// Zeroes RWS, IWS and WSER.
void clearWorkSpace();

}  // namespace tamberly
