// The stepdown: the one routine that removes structure from a series'
// operator factors in the model table.
//
// Routines: MSDELM, stepdownSeries.
#pragma once

namespace tamberly {

constexpr int STEPDOWN_PARTIAL = 0;  // one coefficient leaves its factor
constexpr int STEPDOWN_TOTAL = 1;    // the whole factor leaves the series

// Removes one coefficient (itype STEPDOWN_PARTIAL) or the whole factor ipoly
// (STEPDOWN_TOTAL) from one series' factors. kfac[0..1], ncof[0..3],
// lags[0..50], coef[0..50] and se[0..50] are that series' NFAC, NCOF, LAGS,
// COEF and COEFSE columns (ModelView::ncoefOf and the like); se may be null.
// ipoly counts the left-side (denominator, AR) factors first; ipar is the
// coefficient's position in the series' whole list (0 is read as 1) and
// must lie in factor ipoly for a partial deletion. A factor left without
// coefficients leaves the series too, and only its own group's count falls,
// so the counts, lags, values and errors stay aligned. When the output
// series (iser == NSERIE) is left with two one-coefficient AR factors at lag
// 1 and no MA factor, they become one AR(2) factor starting at (0.3, 0.4).
// A request outside the series' factors or coefficients changes nothing.
// iconst (the constant flag) is only traced; itag labels the trace.
void MSDELM(int itype, int ipoly, int ipar, int* kfac, int itag, double* se, int* ncof, int* lags, double* coef,
            int iser, int iconst);

// MSDELM on series i's columns of the current equation, for every stage that
// removes structure; NPMOD falls by the coefficients that went.
void stepdownSeries(int itype, int i, int ipoly, int ipar, int itag);

}  // namespace tamberly
