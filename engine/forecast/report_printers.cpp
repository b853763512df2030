// PRTIH, PRTUSS, PRTPLT, PRTEH, PRTMOD: the report comes with the forecasting stage.
#include "engine/forecast/report_printers.h"

#include "engine/identify/fit_measures.h"

namespace tamberly {

void PRTIH(int, int, int, const int*, double, int, double, double) {}

void PRTUSS(int, const double*, const double*, const double*, int, int, int) {}

void PRTPLT(int, int, int, double, int, const double*, const double*, const double*) {}

// Prints nothing yet; the fit measures it stores are already kept.
void PRTEH(int, int, int, int nres, int nob, int np, const double* resid, const double* y, int first, int) {
    if (first < 1 || nres < 1 || first + nres - 1 > nob) return;
    double resvar = 0, sse = 0, serr = 0, var = 0, mean = 0, sst = 0;
    RSQCOM(nres, np, resvar, sse, serr, var, mean, sst, resid + (first - 1), y + (first - 1));
}

void PRTMOD(int, int, int, int, int, const double*, int, double, double, const int*, const int*, const int*,
            const int*, const int*, const double*, double*, int, int) {}

}  // namespace tamberly
