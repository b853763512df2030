// PRTIH, PRTMOD: the report comes with the forecasting stage (PRTUSS and
// PRTPLT are in autocorrelation_reports.cpp, PRTEH in model_statistics.cpp).
#include "engine/forecast/report_printers.h"

#include "engine/control/trace.h"

namespace tamberly {

void PRTIH(int, int, int, const int*, double, int, double, double) {
    logLine(" PRTIH IS NOT AVAILABLE IN THIS BUILD");
}

void PRTMOD(int, int, int, int, int, const double*, int, double, double, const int*, const int*, const int*,
            const int*, const int*, const double*, double*, int, int) {
    logLine(" PRTMOD IS NOT AVAILABLE IN THIS BUILD");
}

}  // namespace tamberly
