// The option phase of a pass and the helpers its parts share.
#include "engine/control/option_phase.h"

#include "engine/control/file_services.h"
#include "engine/control/option_phase_steps.h"
#include "engine/control/retcode.h"
#include "engine/data/makefdat.h"
#include "engine/data/makefdaz.h"
#include "engine/data/rdata.h"

namespace tamberly {

namespace pass_options {

void dropForecasts(const EntryArgs& args) {
    setForecastCount(0);
    optint(21) = 0;
    // The array belongs to the caller, so the zeros outlast this call. Entry 7 is the one
    // forecastsFromProperties reads, so a later call there sets NF to 0 again.
    for (int k = 5; k <= 7; ++k) args.dataProperties[k] = 0;
    WDS.IWNU = WDS.ISNU = 0;
    // loadOptions picks its branch by whether this file exists.
    IRIDA("DATAYOU.123");
    IRIDA("DATARET.123");
}

void rebuildData(int writeTag, int readTag) {
    MAKEFDAT(writeTag);
    // After a failed write the read is skipped and IRETC stays set for the caller.
    if (IRETC == RC_OK) RDATA2(readTag);
}

}  // namespace pass_options

OptionPhaseEnd optionPhase(const EntryArgs& args) {
    using namespace pass_options;
    PassOptions pass;
    startingModel(args, pass);
    if (IRETC != RC_OK) return OptionPhaseEnd::Failure;
    loadOptions(args, pass);
    if (IRETC != RC_OK) return OptionPhaseEnd::Failure;
    // Continue and Exit can come only from this last step.
    return adjustOptions(args, pass);
}

}  // namespace tamberly
