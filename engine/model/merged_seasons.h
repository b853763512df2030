// Two seasons' fixed effects made one, the cheapest parameter a model with
// a dummy for every season but one can give up.
//
// Routines: closestSeasons, seasonsMerged.
#pragma once

namespace tamberly {

// Two of the dummies, as series of the table, and the |t| of the difference
// of their coefficients.
struct SeasonPair {
    int first = 0, second = 0;  // 0: no pair
    double t = 0.0;
};

// Where the undifferenced output about a constant holds a dummy
// (FIXED_EFF_N1kkss, one coefficient at lag 0, no second level) for every
// season of its period s but one and the current estimates' covariance,
// the pair of dummies whose coefficients differ least by |t|: the least
// significant restriction of the pattern. Dropping a dummy merges its season
// with the one without a dummy, whichever that is; the seasons' order in the
// data is no reason to spare one pair.
SeasonPair closestSeasons();

// The pair's seasons share one effect: both dummies go, and the season that
// had none takes a dummy (one parameter less). False, with the table as it
// was, when the table keeps its fixed effects (a dummy the table keeps
// after the other went leaves that other's season merged with the one
// without); the caller estimates the model.
bool seasonsMerged(const SeasonPair& pair, int itag);

}  // namespace tamberly
