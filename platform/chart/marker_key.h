// The legend's key to the intervention letters drawn above a graph's
// points: "P = Pulse", "L = Level Shift", "S = Seasonal Pulse", "T = Trend",
// "D = Dynamic Pulse", for the letters that are drawn, in that order.
#pragma once

#include <QStringList>

namespace chart {

QStringList markerKey(const QStringList& markers);

}  // namespace chart
