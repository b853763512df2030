// What the "Plot Historical Values" window leaves for the graph code: the
// chosen and available series and how to plot them.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

struct PlotSelection {
    QStringList SelSer;                        // chosen series, in the order they were added
    QStringList AvailSer;                      // available series, sorted
    QString sPlotStandardized = QStringLiteral("False");  // "True": (X - Mean)/SIGMA
    bool bPlotOption = false;                  // scatter instead of line graph
    bool bPlotCanceled = false;                // the window was left by Cancel
    bool bPlotDifferences = false;             // "Plot Differences" was chosen at OK
    // Differences plot: per chosen series, position t holds observation
    // t + 1 less observation t; position 0 the missing mark.
    std::vector<std::vector<double>> dDiffValues;
    // Differencing window: row 0 the series, row i the series after i of
    // its differencing operators; position t stands for observation t + 1.
    std::vector<std::vector<double>> dPlotWork;
    QStringList FVSelSer;                      // future-values plot: the output series, then the chosen input
};

PlotSelection& plotSelection();
