// A series name of the final model as the windows show it: the engine's
// padding dropped, and an intervention's observation ("I~P00079...")
// counted from the series' own start rather than from the first
// observation the final model used.
#pragma once

#include <QString>

QString shownSeriesName(const QString& engineName, int setAside);
