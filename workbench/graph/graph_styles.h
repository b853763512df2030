// The default look of each graph kind: the colour numbers of its sets and,
// for the kinds with limits or a confidence band, which sets are its upper
// and lower edge. A
// kind's saved settings file takes the place of its default style.
#pragma once

#include <QString>
#include <vector>

class GraphControl;

struct GraphStyle {
    const char* file;          // settings file in the application folder, "" for none
    const char* name;          // settings name inside it
    std::vector<int> colours;  // colour number of set 1, 2, ...
    int upperLimit = 0, lowerLimit = 0;  // the band's sets; 0 without limits
};

// The style of the settings file `file` ("ACTFORE2.GSP"...); nullptr when unknown.
const GraphStyle* styleOf(const QString& file);

// Colours set 1 .. colours.size() of `graph`, dashes the limit sets and
// shades the band between them.
void applyStyle(GraphControl& graph, const GraphStyle& style);

// Colours of the plot windows' sets by the set count the control reports:
// the historical plot of the chosen series, or the differences plot.
std::vector<int> plotColours(int sets, bool differences);

// The colour walk of the future-values style: 1 to 14, 16 to 126, then 1 again.
std::vector<int> futureValueColours(int sets);
