// Edits of one series' operator factors in the current equation that keep
// the factor counts, coefficient counts, lags, values and standard errors
// aligned, and the differencing edits of the checking stages.
//
// Routines: factorsOf, coefficientsOf, firstPositionOf, removeFactor,
// removeCoefficient, addDifferencing, differenceAll.
#pragma once

namespace tamberly {

// Left-side plus right-side factors of series i.
int factorsOf(int i);
// Coefficients of series i over all its factors.
int coefficientsOf(int i);
// Position (1-based, COEF order) of the first coefficient of factor f of series i.
int firstPositionOf(int i, int f);
// Factor f (1-based over both sides, left side first) of series i goes,
// with its coefficients; the later factors and coefficients move up.
void removeFactor(int i, int f);
// Coefficient at position pos of series i goes; a factor left empty goes too.
void removeCoefficient(int i, int pos);
// One more differencing operator of the given lag for series i, while it
// has fewer than three.
void addDifferencing(int i, int lag);
// The same for every series of the data set.
void differenceAll(int lag);

}  // namespace tamberly
