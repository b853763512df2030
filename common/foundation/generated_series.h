// Names of generated series: the holiday series, the user-defined calendar
// series ("G_...") and the intervention series ("IIL", "IIP", "IIS",
// "IIT"...) that the programs add to a problem set. One table serves every
// reader that must tell them from the user's own series.
#pragma once

#include <QString>

// True when `name` (compared exactly, trailing blanks ignored) is one of
// the holiday names or begins with a generated series' prefix.
bool isGeneratedSeriesName(const QString& name);
