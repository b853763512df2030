// Sparse (intermittent) data: an output series that is zero in most periods
// is replaced by its demand events, each the interval since the previous
// demand and the demand spread over it. Varying spread demands become a
// two-series data set (the spread demand as output, the interval as a
// supplied input, "INTERVAL"); equal ones are forecast directly, one demand
// every mean interval.
//
// Routines: PRESPAR (saves FAST.DAT as FAST.SPA around SPARSE and restores
// it when the data are not sparse), SPARSE.
#pragma once

#include <vector>

namespace tamberly {

// The outcome of PRESPAR.
enum SparseOutcome : int {
    SPARSE_PREPARED = 0,   // the data set restored, or rebuilt as an interval model
    SPARSE_FORECAST = 1,   // the forecasts are made (VX50PRO.123): the entry hands them back
    SPARSE_FAILED = 2,     // IRETC holds the code
};

// A demand event: periods from the first zero before it up to the demand,
// and the demand divided by that count.
struct DemandRecord {
    int interval = 0;
    double size = 0.0;
};

// The demand records of n values (a demand right after a demand, and a
// first value that is not zero, make none).
std::vector<DemandRecord> demandRecords(const double* values, int n);

// The direct forecast path of nf periods: d = round(w x mean) every w-th
// period, w the mean interval rounded. False when w is below 1.
bool directForecastPath(double meanInterval, double mean, int nf, std::vector<double>& path);

// iflag: SparseOutcome. Reads and leaves OPTINT(144): 1 for an interval
// model, 0 otherwise (the data set as it was).
void PRESPAR(int& iflag);

// IRETC 2149 (not a failure) when the direct forecast is written, 2147 for a
// mean interval below one period, 2148 when FAST.SPA is missing.
void SPARSE();

}  // namespace tamberly
