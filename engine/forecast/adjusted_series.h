// ADJVAL, SAVERSQ: the output series with the effects of its detected
// interventions removed, and the R-squared summary across series.
#pragma once

#include <string>
#include <vector>

namespace tamberly {

// Observation t of the output series as read (ZRAW).
double rawOutput(int t);

// The adjustment a(t) of observation t = 1..nob: minus the first
// coefficient of every pulse at its period and of every level shift from
// its period on; with trends, minus c times that of every local time trend,
// c counting the periods from its period on. Seasonal pulses are kept.
std::vector<double> interventionAdjustments(int nob, bool trends);

// itag 1: MODIFIED.123 and ADJUSTED.TXT; 2: MODIFIED.XXX and ADJUSTED.XXX
// (local time trends removed too); any other: MODIFIED.CLS and
// ADJUSTED.CLS. The value file holds the NOB adjusted values, then the NOB
// adjustments, "(1F25.10)"; the table one dated line per observation.
// A power-transformed output takes its adjustments on the model's scale and
// gets itag 1's files only, its adjustments there being the adjusted values
// less the observations. Nothing under ROLLING.ZMT or for the interval
// series of intermittent data.
void ADJVAL(int itag);

// One line of SUMMARY.RSQ for the series (caller modes 4 and above): the
// value "(1E20.10)", the name from column 21, NOB in columns 40-44; a daily
// name "__" + date gets a second line under its plain name. A file of 100
// lines or more starts again with the new line.
void SAVERSQ(const std::string& name, double value);

}  // namespace tamberly
