/*
 * Finds the saved settings that belong to the graph kind a cGraph shows. The kind flags are tested
 * in a fixed order and the first one that holds, together with its condition on the counts,
 * decides the answer. Kinds drawn with or without limits leave the choice to variant(), which
 * compares the number of forecast lines with the number of forecasts.
 */
#include "workbench/graph/graph_settings_file.h"

#include "workbench/graph/cGraph.h"

namespace {

using Saved = std::optional<SavedGraphSettings>;

// The variant without limits (L = F) or with them (L = 3F); none otherwise.
Saved variant(int F, int L, SavedGraphSettings without, SavedGraphSettings with) {
    // For F = 12, L = 12 takes the settings without limits, L = 36 those with them, and L = 24
    // gives none. When both are 0 this first test wins.
    if (L == F) return without;
    if (L == 3 * F) return with;
    return std::nullopt;
}

}  // namespace

std::optional<SavedGraphSettings> savedSettingsOf(const cGraph& g, int F, int L, int R) {
    if (g.gPlotHistData) return SavedGraphSettings{"ACT.GSP", "Actuals", 12};
    if (g.gPlotForeFV) return SavedGraphSettings{"FOREFV.GSP", "ForeFV", 14};
    if (g.gPlotDifferences) return SavedGraphSettings{"Diff.GSP", "Diff", 13};
    if (g.gActForeNL && F > 0) return SavedGraphSettings{"ACTFORE1.GSP", "ActFore1", 0};
    // Any other line count ends the search with none instead of trying the flags below. With F = 0
    // the same flag is answered further down by ACTFORE3.GSP.
    if (g.gActFore && F > 0) return L == 3 * F ? Saved(SavedGraphSettings{"ACTFORE2.GSP", "ActFore2", 1}) : std::nullopt;
    if (g.gActFit && F == 0) return SavedGraphSettings{"ACTFIT.GSP", "ActFit", 17};
    if (g.gACF) return SavedGraphSettings{"ACF.GSP", "ACF", 18};
    if (g.gACF1) return SavedGraphSettings{"ACF1.GSP", "ACF1", 19};
    if (g.gPACF) return SavedGraphSettings{"PACF.GSP", "PACF", 20};
    if (g.gPACF1) return SavedGraphSettings{"PACF1.GSP", "PACF1", 21};
    if (g.gFV) return SavedGraphSettings{"FV.GSP", "Future Values", 22};
    if (g.gActFore && F == 0) return SavedGraphSettings{"ACTFORE3.GSP", "ActFore3", 2};
    if (g.gFitFore) return variant(F, L, {"FITFORE1.GSP", "FitFore1", 3}, {"FITFORE2.GSP", "FitFore2", 4});
    if (g.gActFitFore) return variant(F, L, {"ACTFF1.GSP", "ActFitFore1", 5}, {"ACTFF2.GSP", "ActFitFore2", 6});
    if (g.gActOutAdj) return SavedGraphSettings{"ACTOUT.GSP", "ActOutAdj", 7};
    if (g.gRes) return SavedGraphSettings{"RES.GSP", "Residuals", 8};
    if (g.gActRes) return SavedGraphSettings{"ACTRES.GSP", "ActRes", 9};
    if (g.gRDFore && F > 0 && R > 0) return variant(F, L, {"RDFORE1.GSP", "RDFore1", 15}, {"RDFORE2.GSP", "RDFore2", 16});
    if (g.gForecasts) return variant(F, L, {"FORE1.GSP", "Forecasts1", 10}, {"FORE2.GSP", "Forecasts2", 11});
    return std::nullopt;
}
