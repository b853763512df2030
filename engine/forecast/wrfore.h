// WRFORE: the forecast table of the output series and its forecast CSV file.
//
// Forecast table (on a unit the caller opened, normally VX50PRO.123), a
// header of 200 characters, then one line per forecast period written up to
// its last non-blank character:
//   2-9      date label: year (I4), "/", period (I3); annual data the year
//            and a blank; dated data mm/dd/yy (I2.2 each)
//   10-34    forecast                                            F25.10
//   35-59    lower limit  \  only in mode 1 with a critical value F25.10
//   60-84    upper limit   > ZCRIT above 1e-6 in magnitude       F25.10
//   93-117   standard deviation (forecast - lower) / ZCRIT      F25.10
//   121-134  the series name, first 14 characters                A14
//   134-158  critical value of CARRIER.TXT, when present (mode 1)  F25.10
//   165-169  confidence of exceeding it, in percent, and "%"     I4
//   184-188  period number                                       I5
// The forecast CSV file (<name>.CSV) holds the same items as nine quoted,
// comma-separated fields, each built from its own value and trimmed: date,
// forecast, lower limit, upper limit, standard deviation, name, critical
// value, confidence of exceeding, period; empty where the table is blank.
#pragma once

#include <string_view>

namespace tamberly {

constexpr int LU_FORECAST_CSV = 87;

// Forecast kinds of WRFORE.
enum ForecastFileMode : int {
    FORECASTS_WITH_LIMITS = 1,  // limits, standard deviation, critical value
    SPARSE_FORECASTS = 2,       // the sparse-data forecasts: no limits
};

// Writes the table and the CSV file of nf forecasts XVAL(P+1..P+nf, NSERIE),
// P = NOB + nshift, with the limits flow(0..nf-1) and fup(0..nf-1).
//   mode    FORECASTS_WITH_LIMITS or SPARSE_FORECASTS
//   iupro   the open unit of the table, rewound and written from its start
//   name    the output series' name (22 characters; the CSV file's name)
//   itag    call-site tag, for the trace
//   fvar    the forecasts' error variances on the model's scale: the
//           standard deviation column of an untransformed output is their
//           root; without them (or for a transformed output) it is
//           (forecast - lower limit) / critical value
// The date basis: the seasonality, first year and period of CURRENT.ASC
// when it exists, then the seasonality and start handed to the entry when
// it stored them (ENT.NPER0, IYEARB, IPERB); NPER, IYEAR0 and IPER0 keep
// that basis afterwards. The CSV file is deleted again in a batch run (mode
// 4 with the batch program in the run folder) and under ROLLING.ZMT or
// NOAUX.ZMT. A failed open of CURRENT.ASC or CARRIER.TXT sets IRETC as
// SESAME and FIOGTU do.
void WRFORE(int mode, const double* flow, const double* fup, int iupro, int nf, int nshift, std::string_view name,
            int itag, const double* fvar = nullptr);

}  // namespace tamberly
