// Residuals of the current equation over the observations.
//
// Routine: EFFIT, the inner step of the non-linear least squares: it
// rebuilds the working equation WEQ from MODTAB (or from a parameter vector)
// and filters the series table through it.
#pragma once

namespace tamberly {

// Residuals resid(1..NOB) of the current equation, series 1..nuse; the
// first NSTART are 0 and nres = NOB - NSTART. mode as for MSEXPM (0 the
// table values, 1 the parameter vector par, 2 the table values copied into
// par, 3 par and se stored into the table); np the parameter count.
// The observations run in observation groups (NGROUP) unless OPTINT(30) or
// OPTINT(143) is 1: group g covers periods NSTART + 1 + (g-1)L to gL,
// L = NOB / NGROUP (one group: NSTART + 1 to NOB), each a fresh run of the
// filter. IRETC 21 on a stop request; otherwise as MSEXPM and MSFILT.
// With filtered, resid already holds what the filter would give for these
// parameters: only the equation is built (mode 3 stores the estimates).
void EFFIT(int mode, double* par, const double* se, int nuse, double* resid, int& nres, int& np,
           bool filtered = false);

}  // namespace tamberly
