#include "engine/forecast/report_state.h"

namespace tamberly {

ReportState RPT;

// In place: a fresh table would make its 514 template lines again.
void resetReportState() { RPT = ReportState(std::move(RPT.TPLTAB)); }

}  // namespace tamberly
