#include "lite/entry.h"

#include "lite/argument_dump.h"
#include "lite/forecast.h"
#include "lite/lite_log.h"
#include "lite/loading.h"
#include "lite/run_folder.h"
#include "lite/services.h"
#include "lite/tables.h"
#include "lite/velxlite.h"

namespace vxlite {

// One call: settle the run folder, load the light model into the tables,
// forecast, hand the forecasts back, and return to the folder current at
// entry. A model that cannot be loaded leaves FOREOUT and MODELP as they
// were and the run log kept, so the reason can be read.
void VELXLITE(const EntryArgs& a) {
    if (!a.ISTAT) return;
    if (!a.SPATH || !a.MODELP || !a.MODEL || !a.FOREOUT) {
        *a.ISTAT = VELXLITE_NO_MODEL;
        return;
    }
    int snoop = 0;
    CHKFIL("SNOOP.ZMT", snoop);
    LOG.trace = snoop == 1;

    if (!settleRunFolder(a.SPATH)) {
        *a.ISTAT = VELXLITE_NO_FOLDER;
        return;
    }
    FolderReturn back;

    // The model the arguments hand over is read first, so that the dump
    // shows no more values than the model takes.
    ArgumentModel am;
    if (a.IMODE != 0) am = readArgumentModel(a);
    *a.ISTAT = VELXLITE_OK;
    if (LOG.trace) writeArgumentDump(a, am);

    openRunLog();
    clearTables();
    int status = a.IMODE == 0 ? loadFromFiles(a) : loadFromArguments(am);
    if (status == VELXLITE_OK) status = forecastFromTables(a.MODELP, a.FOREOUT);
    closeRunLog(LOG.trace || status != VELXLITE_OK);
    *a.ISTAT = static_cast<int16_t>(status);
}

}  // namespace vxlite
