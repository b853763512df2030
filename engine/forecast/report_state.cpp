#include "engine/forecast/report_state.h"

namespace tamberly {

ReportState RPT;

void resetReportState() { RPT = ReportState{}; }

}  // namespace tamberly
