/*
 * Holds the default colours and limit sets of the graph kinds and puts them on a chart control. A
 * caller looks a style up by its settings file name with styleOf() and hands it to applyStyle().
 * The plot windows and the future values take their colours from two separate functions, which
 * depend on the number of sets.
 */
#include "workbench/graph/graph_styles.h"

#include "platform/chart/GraphControl.h"

namespace {

const std::vector<GraphStyle>& styles() {
    // Built once and kept until the program ends, so the pointers styleOf() gives out stay valid.
    // The two numbers after the colours are set numbers counted from 1, upper limit first: in
    // FORE2.GSP set 1 is the upper limit and set 3 the lower.
    static const std::vector<GraphStyle> table = {
        {"ACTFORE1.GSP", "ActFore1", {4, 9}},
        {"ACTFIT.GSP", "ActFit", {4, 10}},
        {"ACTFORE2.GSP", "ActFore2", {4, 2, 9, 44}, 2, 4},
        {"ACT.GSP", "Actuals", {4}},
        {"FITFORE1.GSP", "FitFore1", {10, 9}},
        {"FITFORE2.GSP", "FitFore2", {10, 2, 9, 44}, 2, 4},
        {"ACTFF1.GSP", "ActFitFore1", {4, 10, 9}},
        {"ACTFF2.GSP", "ActFitFore2", {4, 10, 2, 9, 44}, 3, 5},
        {"ACTOUT.GSP", "ActOutAdj", {4, 10}},
        {"RES.GSP", "Residuals", {3}},
        {"ACTRES.GSP", "ActRes", {4, 3}},
        {"FORE1.GSP", "Forecasts1", {9}},
        {"FORE2.GSP", "Forecasts2", {2, 9, 44}, 1, 3},
        {"ACF.GSP", "ACF", {1, 4, 1}, 3, 1},
        {"ACF1.GSP", "ACF1", {1, 4, 1}, 3, 1},
        {"PACF.GSP", "PACF", {1, 4, 1}, 3, 1},
        {"PACF1.GSP", "PACF1", {1, 4, 1}, 3, 1},
        {"FV.GSP", "Future Values", {}},
        {"RDFORE1.GSP", "RDFore1", {4, 9}},
        {"RDFORE2.GSP", "RDFore2", {4, 2, 9, 44}, 2, 4},
    };
    return table;
}

}  // namespace

const GraphStyle* styleOf(const QString& file) {
    for (const GraphStyle& style : styles())
        if (file == QLatin1String(style.file)) return &style;
    return nullptr;
}

void applyStyle(GraphControl& graph, const GraphStyle& style) {
    const int sets = static_cast<int>(style.colours.size());
    // Stops at the shorter of the two counts, so a style with more colours than the graph has sets
    // never selects a set that is not there.
    for (int k = 1; k <= sets && k <= graph.NumSets(); ++k) {
        graph.setThisSet(k);
        graph.setColorData(style.colours[static_cast<std::size_t>(k - 1)]);
        // Limits of 0 match no set, since k starts at 1, so a style without limits turns dashing
        // off for each set it colours.
        graph.setDashed(k == style.upperLimit || k == style.lowerLimit);
    }
    graph.setBand(style.upperLimit, style.lowerLimit);
}

std::vector<int> plotColours(int sets, bool differences) {
    switch (sets) {
        case 1: return differences ? std::vector<int>{} : std::vector<int>{4};
        case 2: return differences ? std::vector<int>{4, 9} : std::vector<int>{4, 13};
        case 3: return differences ? std::vector<int>{4, 9, 11} : std::vector<int>{4, 13, 11};
        case 4: return differences ? std::vector<int>{4, 9, 11, 3} : std::vector<int>{4, 13, 11, 3};
        case 5: return {4, 13, 11, 3, 44};
        case 6: return {4, 13, 1, 3, 44, 2};
        default: return {};
    }
}

std::vector<int> futureValueColours(int sets) {
    std::vector<int> colours;
    int c = 1;
    for (int k = 1; k <= sets; ++k) {
        // Set 15 gets colour 16, set 125 gets 126, and set 126 starts again at 1.
        if (c == 15) ++c;
        if (c == 127) c = 1;
        colours.push_back(c);
        ++c;
    }
    return colours;
}
