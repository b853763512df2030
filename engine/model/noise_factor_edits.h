// Where a series' coefficients lie among its operator factors in the current
// equation, and the differencing edits of the checking stages (removals go
// through the stepdown, stepdownSeries of msdelm.h).
//
// Routines: factorsOf, coefficientsOf, firstPositionOf, factorHolding,
// addDifferencing, differenceAll, undifferenceAll, regularlyDifferenced, regularDifferences,
// outputOnItsPower, anotherRegularDifferenceSupported, trendInput, rootDifferenceSupported, driftRestored,
// strongConstant, unitRootFactor, movingAverageInPlaceOf, autoregressionAdded, SeriesFactors.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "engine/identify/model_table.h"

namespace tamberly {

// What a stepdown (stepdownSeries) and a new factor (MSADDM) of series i
// can change in the current equation: that series' factor counts, lags,
// coefficients and errors, and the parameter count. Far less to keep than
// the whole table; restore() puts them back.
class SeriesFactors {
public:
    explicit SeriesFactors(int i);
    void restore() const;

private:
    template <class T, std::size_t N>
    static void copy(const T* from, std::array<T, N>& to) { std::copy(from, from + N, to.begin()); }

    std::size_t i_;
    int npmod_;
    std::array<int, 2> nfac_;
    std::array<int, MAXFAC> ncof_;
    std::array<int, MAXCOEF> lags_;
    std::array<double, MAXCOEF> coef_, se_;
};

// Left-side plus right-side factors of series i.
int factorsOf(int i);
// Coefficients of series i over all its factors (at most MAXCOEF).
int coefficientsOf(int i);
// Position (1-based, COEF order) of the first coefficient of factor f of series i.
int firstPositionOf(int i, int f);
// The factor of series i that holds its coefficient at position pos; 0 when none.
int factorHolding(int i, int pos);
// One more differencing operator of the given lag for series i, while it
// has fewer than three.
void addDifferencing(int i, int lag);
// The same for every series of the data set.
void differenceAll(int lag);
// One differencing operator of the given lag fewer for every series of the
// data set that has one.
void undifferenceAll(int lag);
// The output's noise holds a difference at lag 1.
bool regularlyDifferenced();
// The output's differences at lag 1.
int regularDifferences();
// The output's raw values through its equation's power transform (a
// refused transform leaves them as they are).
std::vector<double> outputOnItsPower();
// The output may take one more difference at lag 1: it has none yet, or
// it has one and the output, transformed and differenced as
// its equation says and less its detected interventions' effects, keeps a
// unit root (differencesKeepUnitRoot).
bool anotherRegularDifferenceSupported();
// An input of the output is a trend: once differenced, it is the drift already.
bool trendInput();
// A root of an output AR factor on or inside the unit circle may become one
// more difference at lag 1 at once, short of a third: the series is longer
// than 40 values, or the differences keep a unit root
// (anotherRegularDifferenceSupported). On a
// dozen or two differences the AR estimate errs by 0.2 to 0.3, and once
// necessity has dropped the drift the factor climbs to 1 standing in for it;
// the second difference then carried the last slope on, with a band of that
// slope's noise. Such a model takes its drift back first (driftRestored).
bool rootDifferenceSupported();
// The output differenced once at lag 1, with no constant and no trend
// input, takes the constant (its drift) back from `start`; false, with the
// model unchanged, otherwise.
bool driftRestored(double start);
// The equation's constant has |t| beyond the two-sided 0.1 % point of the
// normal: evidence strong enough to keep it where the rule of a stage would
// drop it.
bool strongConstant();
// The output's first noise factor (the last with fromLast) that the
// unit-root test (MSCINV) puts outside the region of the bound; 0 when
// none, or when the output has no factors or more than MSCINV tests.
int unitRootFactor(double bound, int itag, bool fromLast);
// The output's AR factor f replaced by a moving-average factor of one
// coefficient at `lag`, starting at minus the factor's first coefficient
// (within 0.1 to 0.9); for f 0 one is added, starting at `added`. False,
// with the model as it was, when the factor cannot be added.
bool movingAverageInPlaceOf(int f, int lag, double added, int itag);
// A new AR factor of the output, one coefficient at `lag` starting at
// `start`, after its AR factors: the new factor's number, 0 (the model as
// it was) when it cannot be added.
int autoregressionAdded(int lag, double start, int itag);

}  // namespace tamberly
