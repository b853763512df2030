// PRTFT, LIMCHK: the forecast table of one series on the report unit (the
// details report), from the page "forecast table" of the template table.
//
// One row per lead: time, date, the lower and upper limits, the forecast
// and, where actual values are known, the actual, the residual
// (actual - forecast) and the percent error (residual / actual x 100,
// clamped to 999.99 and then marked "*" in column 1 and kept out of the
// MAPE); then the total of the forecasts with its limits, the mean
// absolute percent errors of a run with retained values, and the
// probabilities that the total exceeds values around it.
#pragma once

namespace tamberly {

// Arguments of one table.
struct ForecastTable {
    int kind = 0;      // call kind of the forecasting stage (the trace shows it)
    int itrst = 1;     // 1 the forecasts are in the series' own metric, 2 in the model's
    int orig = 0;      // forecast origin
    int nf = 0;        // leads
    double* fc = nullptr;    // forecasts
    double* flow = nullptr;  // lower limits
    double* fupp = nullptr;  // upper limits
    int nact = 0;            // actual values known
    double* act = nullptr;   // actual values (tiny ones become 0.00001)
    int confi = 0;           // confidence level in percent
    double crit = 0;         // critical value of the limits
    int sumok = 0;           // 1: the total's variance is known (forecasts of an untransformed output)
    double totvar = 0;       // variance of the total's error
    int ityps = 0;           // data type of the series (0 stochastic)
    int iser = 0;            // series number; iser = nser marks the output
    int nser = 0;
    int nolimf = 0;          // 1: no limit columns
};

// Prints the table. The output's table also runs the safety stock (at most
// two differencing operators) and the threshold check of LIMITVAL.XXX.
// sabsf, sabsa accumulate |sum of forecasts| and |sum of actuals| over the
// output's tables with every actual known.
void PRTFT(ForecastTable& t, double& sabsf, double& sabsa);

// The threshold check of one lead against LIMITVAL.XXX (record 1 the
// confidence c in percent, record 2 the threshold v: positive an upper
// one, else a lower one of |v|): the one-sided limit of probability
// c + (100 - c) / 2 around fcl, from the spread (fuppl - fcl) / crit. True
// when v lies inside it; the crossing is appended to EXCEED.CSV with the
// observation number irow + ibase.
bool LIMCHK(double fcl, double fuppl, int irow, int ibase, double crit);

}  // namespace tamberly
