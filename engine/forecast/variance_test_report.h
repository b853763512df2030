// The variance-change page of the details report (diagnostic check #5):
// the critical value, the group size and one row per change of the
// residual variance; from page 11 of the report template.
//
// Routine: PRTVST.
#pragma once

namespace tamberly {

// crit the significance level; nchg changes, each with its first
// observation itchg, direction idchg (1 increasing, 2 decreasing), F value
// fchg and P value pchg (arrays from index 0). Written to LUOUT when report
// switch 44 is on.
void PRTVST(double crit, int nchg, const int* itchg, const int* idchg, const double* fchg, const double* pchg);

}  // namespace tamberly
