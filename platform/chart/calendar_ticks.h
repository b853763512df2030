// Where the point labels of a line graph stand. Labels of the form
// "year/period" or "year" are put at calendar steps (every period, parts of
// a year, a year, several years), the smallest step whose labels do not
// touch; from a year's step on a label shows the year alone. Other labels
// stand at every `every`-th point, the step widened in 1-2-5 steps.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace chart {

struct AxisLabel {
    int point;  // from 1
    QString text;
};

// `labels` per point (index point - 1); points `first` to `last` are shown,
// `pointWidth` pixels apart; a label needs `room` pixels.
std::vector<AxisLabel> axisLabels(const QStringList& labels, int first, int last, double pointWidth, int room,
                                  int every);

}  // namespace chart
