// Shared items of the report writers of the forecasting stage that the run
// control and the earlier stages read or set.
//
// Every field holds its run-start value as its default, the Durbin-Watson
// bounds included; the run initialisation restores them all at once
// (resetReportState). Routines: MAKEBJ1A.
#pragma once

#include <string>
#include <utility>

#include "engine/core/array1.h"

namespace tamberly {

constexpr int TEMPLATE_LINES = 514;  // lines of the report template table
constexpr int TEMPLATE_WIDTH = 81;   // characters of a template line
constexpr int DW_ROWS = 38;          // sample sizes 15 to 40, then 45 to 100 in steps of 5
constexpr int DW_COLS = 10;          // dL for 1 to 5 regressors, then dU for 1 to 5

using DurbinWatsonTable = Array2<double, DW_ROWS, DW_COLS>;

struct ReportState {
    Array1<std::string, TEMPLATE_LINES> TPLTAB;  // report template lines; the holiday routines borrow the table as scratch
    DurbinWatsonTable DWTAB = durbinWatsonBounds();  // Durbin-Watson bounds at the 1% level, read by the equation report
    int NDSECT = 1;  // section counter of the details report, raised up to 9
    int IADJSW = 1;  // switch of the adjusted-values report
    std::string VERTXT = "     VERSION: 06/24/2017 09:25";  // version stamp of the report headers, 30 characters
    int KSKIPE = 0;  // estimation skip switch: the statistics summary sets it, the non-linear fit then does nothing

    ReportState() : ReportState(Array1<std::string, TEMPLATE_LINES>{}) {}
    // The run-start state over the template lines given, which keep their room.
    explicit ReportState(Array1<std::string, TEMPLATE_LINES>&& lines) : TPLTAB(std::move(lines)) {
        TPLTAB.fill(std::string(TEMPLATE_WIDTH, ' '));
    }

    // The published Durbin-Watson 1% table, two decimals: row n - 14 for n
    // up to 40, else 26 + (n - 40) div 5; column = regressors (dL), + 5 (dU).
    static DurbinWatsonTable durbinWatsonBounds();
};

extern ReportState RPT;

// Every field back to its run-start value.
void resetReportState();

// Blanks the template table and lays out the report templates of the
// forecasting stage at their fixed line numbers.
void MAKEBJ1A();

}  // namespace tamberly
