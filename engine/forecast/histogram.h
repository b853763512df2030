// HIST: an 11-bin text histogram with summary statistics, written to a
// histogram file and to a report unit.
//
// Lines (both outputs, the report unit first): two empty lines, the title,
// two empty lines, the column heading, two empty lines, eleven rows
// "(G13.4,2X,G13.4,F6.2,F7.0,1X,46A1)" (lower and upper bound, cumulative
// share, count, a bar of up to 46 "I"), two empty lines, the average,
// median, standard deviation, minimum, maximum and number of values, and two
// empty lines. Values that all lie within 1e-6 leave an empty file.
#pragma once

namespace tamberly {

// Histogram files by kind.
enum HistogramKind : int {
    HIST_DEPENDENT = 1,  // BEGHIST.TXT: the dependent series
    HIST_RESIDUALS = 2,  // ENDHIST.TXT: the model residuals
    HIST_SIMULATED = 3,  // SIMHIST.TXT: simulated values
};

// x(1..nval) = x[0..nval-1]; iunit is the report unit, 1 meaning the run
// log; iflag is accepted and has no effect. xmean (out) is the average
// when the statistics are written. Nothing under ROLLING.ZMT or for no
// values.
void HIST(int ikind, const double* x, int nval, int iunit, int iflag, double& xmean);

}  // namespace tamberly
