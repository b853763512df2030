// Whether the residuals' spread, or the series' own, grows with the level of
// the series: the case for a power transform below 1, the log above all.
//
// Routines: spreadLevelCorrelation, spreadGrowsWithLevel,
// spreadClearlyGrowsWithLevel.
#pragma once

namespace tamberly {

// The residuals e(1..n) and the series y(1..n) cut into blocks of `block`
// consecutive values, the first n mod block values left out: Spearman's
// rank correlation of the blocks' standard deviations of e with their means
// of y, tied values taking their mean rank. Within a block the level is
// nearly fixed, so that a residual mean that moves with the level (a model
// in the wrong scale) does not pass for spread. 0 for fewer than 3 blocks
// or when either has one value only.
double spreadLevelCorrelation(const double* e, const double* y, int n, int block);

// True when the correlation is positive. Levels' false logs come with a
// spread that holds or falls with the level; a test at 5 % also refused the
// log of series whose interventions took their largest residuals.
bool spreadGrowsWithLevel(const double* e, const double* y, int n, int block);

// True when the correlation is positive beyond the one-sided 1 % point of
// its large-sample law, r sqrt(blocks - 1) > 2.326; fewer than 7 blocks
// never reach it. With e = y it judges the series' own spread within each
// block against the block's level (the range-mean plot).
bool spreadClearlyGrowsWithLevel(const double* e, const double* y, int n, int block);

}  // namespace tamberly
