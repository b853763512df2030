// End-of-run clean-up and the result copies for the front ends.
#pragma once

namespace tamberly {

// The last routine of a call: removes the work files the run no longer
// needs, copies result files under the output series' name, adds the run's
// coefficients to POOLCOEF.CSV (POOL.ZMT), writes the cleansed problem set
// stem-CLE.ASC (CLEANSED.ZMT) and, with MUTE.ZMT, purges the per-series
// files of the run. itag is the call site: 10 at the normal end of the
// results, 12 on the failure path and after code 2366, 3 to 5 on the
// failure exits of data reading; only 10 copies the saved model and the
// statistics page. What it keeps depends on the mode, the trace switch and
// the trigger files. Sets no return code: IRETC is as the caller had it.
void DONE(int itag);

}  // namespace tamberly
