/*
 * Defines the program-wide work space; clearing it overwrites whatever the arrays held.
 */
#include "engine/identify/work_space.h"

namespace tamberly {

WorkSpace WKS;

void clearWorkSpace() {
    WKS.RWS.fill(0.0);
    WKS.IWS.fill(0);
    WKS.WSER.fill(0.0);
}

}  // namespace tamberly
