// What a batch image says of itself: its title (the series, the kind of
// graph, when it was drawn), the title of its time axis (the periods it
// covers) and its legend entries, by the image's kind.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "batch/run/make_graphs.h"

namespace modMakeGraphs {

struct ImageTexts {
    QString title, axis;
    QStringList legend;  // in the order the lines are drawn
};

// The period label of observation `k` (from 1; past the last observation
// the forecast periods): the year alone at seasonality 1, else year "/" period.
QString periodLabel(const LastRun& run, int k);

// The texts of the image `suffix` ("act.jpg" ...) of `seriesName` (as
// passed) over observations `first` to `last` of `run`, with the forecast
// limits drawn or not, drawn at `when`.
ImageTexts imageTexts(const char* suffix, const QString& seriesName, const LastRun& run, int first, int last, bool limits,
                      const QDateTime& when);

}  // namespace modMakeGraphs
