// The modal window shown while the light server re-forecasts a what-if
// scenario: the engine's progress window without Cancel and stop request.
#pragma once

#include "common/forecast/frmProgress.h"

namespace automation {
class clVAZEvav;
}

class frmProgRWI : public frmProgress {
public:
    // `engineDone` is set by the light server's completion handler; `cancel`
    // is the shared cancel flag, which this window never sets.
    frmProgRWI(bool& engineDone, bool& cancel, QWidget* parent = nullptr);

    // The light server object whose run the window watches.
    void setLite(automation::clVAZEvav* lite);
};
