// Model statistics block: the residual statistics of a fit, kept for the
// later stages and printed into the current report.
//
// Routine: PRTEH. R-squared goes to FIN.RSQEQ (through RSQCOM); AICVAL and
// NDOF stay here until the next call.
#pragma once

namespace tamberly {

struct ModelStatisticsArea {
    double AICVAL = 0;  // n ln(SOS / NDOF) + 2 NPMOD of the last fit; -999999 for a zero residual variance
    int NDOF = 0;       // residual degrees of freedom n - NPMOD - NRLOST, never below 0
    int NRES = 0;       // residuals the last call used, n - NRLOST
    int IWHERE = 0;     // code of the modelling step in progress; the callers set it, it gates the printing
};

extern ModelStatisticsArea MST;

// Statistics of the residuals resid(first..nob) of the current model (the
// NPMOD parameters of the model table) fitted to y(first..nob); nser series
// in the model (the output last), mode the caller's print mode (1
// estimation, 2 checking, 4 forecasting matter for the print switches).
// kind, unused and nres are the caller's (nres = nob - first + 1).
// Out: FIN.RSQEQ, MST.AICVAL, MST.NDOF, MST.NRES, OPT.IPRSW(55) = 1, and
// the block on FSV.LUOUT when the print switches and MST.IWHERE allow.
void PRTEH(int kind, int unused, int nser, int nres, int nob, int np, const double* resid, const double* y, int first,
           int mode);

}  // namespace tamberly
