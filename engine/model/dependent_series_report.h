// The dependent-series report at the start of a modelling pass: the output's
// autocorrelations in <stem>.AC1 and <stem>.AC2 and plotted, a histogram of
// its raw values, the global-estimation line, a line plot and four notes.
//
// Routines: dependentSeriesLags, dependentSeriesReport.
#pragma once

namespace tamberly {

// The lag counts of the report: m1 the lags of the plot (and MLAG
// afterwards), m0 the lags the statistics cover.
struct DependentSeriesLags {
    int m1 = 0;
    int m0 = 0;
};

// nf the run's forecasts; twoSeasons when 2SEASON.ZMT exists.
DependentSeriesLags dependentSeriesLags(int nob, int nper, int nserie, int nf, bool twoSeasons);

// In: the output's raw values, NOB, NPER, NSERIE, the stem, POOL.ZMT, the
// observation groups; out: MLAG = m1, NPMOD 0, NRES = NOB, the residual
// column holding the mean-corrected raw output, the report on LUOUT and the
// two files (kept in the entry modes 0, 2 and 3). IRETC as IDUS or the unit
// layer left it.
void dependentSeriesReport();

}  // namespace tamberly
