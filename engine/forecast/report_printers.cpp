// PRTIH: the identification header comes later (PRTUSS and PRTPLT are in
// autocorrelation_reports.cpp, PRTEH in model_statistics.cpp, PRTMOD in
// model_report.cpp).
#include "engine/forecast/report_printers.h"

#include "engine/control/trace.h"

namespace tamberly {

void PRTIH(int, int, int, const int*, double, int, double, double) {
    logLine(" PRTIH IS NOT AVAILABLE IN THIS BUILD");
}

}  // namespace tamberly
