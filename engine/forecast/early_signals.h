// SUMMARY: the early-signal summaries of the run folder, one record per
// series appended to EARLYSIG.TXT (run statistics), EARLYSIG.CSV (whether
// the latest observation is unusual: a pulse the model found there) and,
// with FORE-MON.ZMT, FORE-MON.CSV (the first forecast against a base
// forecast weighted from the last observations). Each is a direct-access
// file whose count record holds the number of its last record in use.
#pragma once

#include <string>

namespace tamberly {

// The run loop calls it once per series after the forecasting stage:
// icall is kept for the trace, name the output series' name, fore the
// forecasts handed back (its first NF values are summed), seconds the
// series' elapsed seconds. Nothing under MUTE.ZMT, NOAUX.ZMT, NOCSV.ZMT,
// AGG.ZMT, for interval data, or when a pulse lies past the 3600th period.
void SUMMARY(int icall, const std::string& name, const double* fore, int seconds);

}  // namespace tamberly
