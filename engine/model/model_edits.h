// One-step edits of the model table: adding terms to a series' factors and
// resetting to the constant-only model.
//
// Routines: MSADDM, ACON1.
#pragma once

namespace tamberly {

// Adds nadd terms with lags lagnew[0..nadd-1] and starting values
// valnew[0..nadd-1] to one series' factors. nfac[0..1], ncof[0..3],
// lagarr[0..50] and coefarr[0..50] are that series' NFAC, NCOF, LAGS and
// COEF columns (ModelView::ncoefOf and the like). imode 1 makes a new factor
// in group igroup (1 left side: after the existing left-side factors; 2
// right side: after all factors) and returns its number in ifac; any other
// imode adds the terms to the existing factor ifac, before its first lag
// greater than lagnew[0]. Standard errors do not move. NPMOD grows by nadd.
// irefus 1 (nothing changed) when NPMOD + nadd would exceed maxpar, when
// the series would pass 51 coefficients or 4 factors, or when ifac is not
// one of its factors; else 0. itag labels the trace.
void MSADDM(int imode, int igroup, int& ifac, int nadd, const int* lagnew, const double* valnew, int* nfac,
            int* ncof, int* lagarr, double* coefarr, int maxpar, int& irefus, int itag);

// Makes series 1's equation the constant-only model with constant cval: no
// transform (XLAM 1, XLAMC 0), no factors, no differencing.
void ACON1(double cval);

}  // namespace tamberly
