// The lag-1 autoregression of the noise about the quarterly road's line.
//
// Routines: linePersistenceFits, linePersistenceAdded, linePersistenceSupported.
#pragma once

namespace tamberly {

// The output, not differenced, is a regression on the road's deterministic
// inputs (its time trend, its quarter dummies) with white noise, and its
// parameter budget has room for one more: an AR factor at lag 1 joins the
// noise. True when the model changed (the caller estimates it).
bool linePersistenceAdded(int itag);

// Whether the output is such a regression, its budget aside, so that
// linePersistenceAdded may change the model.
bool linePersistenceFits();

// The estimated lag-1 AR of such a model is a persistence: taken without
// its least-squares bias about the regression ((2 + 4 phi) / n about a
// line), it is positive, beyond `crit` standard errors, and short of the
// unit root. On a few years of values the residuals' lag-1 autocorrelation
// of a line fit sits that far below the noise's, so a persistence of 0.4 to
// 0.6 passes the sufficiency checks unseen, and the white-noise band about
// the line is too narrow once the level wanders from it.
bool linePersistenceSupported(double crit);

}  // namespace tamberly
