// The sufficiency test in the details report (diagnostic check #2): the
// significant residual autocorrelation lags of the noise model, the
// recommendation and, when the model is adjusted, the paragraph on the
// automatic fixup; from page 10 of the report template.
//
// Routine: PRTDCS.
#pragma once

namespace tamberly {

// What the stage hands the report.
enum SufficiencyReportKind : int {
    DCS_REPORT_NOISE = 0,    // the noise model's autocorrelation lags
    DCS_REPORT_NOTHING = 1,  // nothing is printed
};

// kind (SufficiencyReportKind); crit the critical value shown; isig(1..nlag)
// 1 at each significant lag; iadj not 0 when the model is adjusted; ifix 1
// when the automatic fixup for sufficiency is enabled; mode 0 the lags and
// the recommendation only, 1 with the fixup paragraph and two empty lines
// after it, 2 the closing part alone. Written to the report unit LUOUT.
// Sets IPRSW(27), (35) and (42). tag labels the trace.
void PRTDCS(int kind, double crit, const int* isig, int nlag, int iadj, int ifix, int mode, int tag);

}  // namespace tamberly
