// What a what-if scenario hands to the light server: the scenario file
// WhatIf<n>.WI with the values of the what-if values grid, the packed
// future values, and the history slices the light model needs.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class SpreadGrid;

// A value line of the scenario file: general form with at most 15
// significant digits, a blank before a number that is not negative and
// one after it.
QString scenarioValueLine(double value);

// The grid read column by column: the header line, then a value line per
// cell from row 1 down to the first empty cell. `values` holds those
// values packed one column after the other.
struct ScenarioValues {
    QStringList lines;
    std::vector<double> values;
};
ScenarioValues readScenarioGrid(const SpreadGrid& grid);

// Writes the lines with CR LF ends, replacing any file of that name;
// raises the file-access error when it cannot.
void writeScenarioFile(const QString& path, const QStringList& lines);

// The items of a scenario file as the reader of stored scenarios takes
// them: an item ends at a comma or at the end of a line. Raises the
// file-not-found error for a missing file.
QStringList readScenarioItems(const QString& path);

// The history slices of the light model: for every input line 2..K+2 of
// `lines` (index 0 is line 1), the last L observations of each series
// whose name matches, from `history` (series after series, N
// observations then `forecasts` periods each).
struct HistorySource {
    const std::vector<QString>& names;  // the engine's series names, in the order of `history`
    const std::vector<double>& history;
    int forecasts = 0;
};
std::vector<double> packHistory(const QStringList& lines, const HistorySource& source);

// The number in the 1-based columns `first`..`first + width - 1` of a
// light-model line, by the leading-number rule.
double lineField(const QString& line, int first, int width);
