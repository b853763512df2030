// Products of the most significant dummies of the first seasonal group with
// the dummies of the last level, for two nested seasonal cycles.
#pragma once

#include <string>

namespace tamberly {

// Name of the product of first-group dummy f and last-level dummy g;
// monthFirst when the first group is the month dummies.
std::string interactionName(int f, int g, bool monthFirst);

// The interactions of the dummy block THEXMAT inserted at series `old`
// (levels of periods s1 and s2, s2 0 for one level) or, with one level, of
// the eleven month dummies starting at series monthEffects with it. The
// table is fitted by least squares (OLW) before and after. IRETC: OLW's and
// the commit's codes.
void addInteractions(int old, int s1, int s2, int monthEffects);

}  // namespace tamberly
