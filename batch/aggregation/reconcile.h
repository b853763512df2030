// Reconciliation of an aggregation's forecasts, read from the forecast
// tables that the runs leave in the output folder (line 1 a header, one line
// a period; trimmed, characters 10-34 the forecast, 35-59 the lower and
// 60-84 the upper limit). Bottom-up makes the parent the children's sums;
// top-down splits the parent among the children in the shares of their
// first period. Both write the reconciled children table "CON<project>.PRO"
// and, when asked, the within-period table "REC<project>.CSV".
#pragma once

#include <QString>
#include <QStringList>

namespace aggregation {

struct Reconciliation {
    QString outputFolder;     // ending with its separator
    QString projectStem;      // the project file's name less its extension
    QStringList childNames;   // the chosen children's file names, in list order
    QStringList childStems;   // per child: the stem of the forecast file read (a replacement's when replaced)
    int forecasts = 0;        // the forecast periods reconciled
    bool withinPeriod = true; // the mixed-frequency question not answered No
};

// The forecast, lower and upper limit of a period line; a field that does
// not begin with a number gives 0.
struct PeriodValues {
    double forecast = 0.0, lower = 0.0, upper = 0.0;
};
PeriodValues periodValues(const QString& line);

// The pattern "0.0000000000": ten decimals, rounded, no grouping.
QString tenDecimals(double v);

// False with the reason when a forecast table is missing or shorter than the
// periods reconciled, or (top-down) when the children's first-period total
// of a column is 0 while the parent has a positive value to split.
bool reconcileBottomUp(const Reconciliation& r, QString& why);
bool reconcileTopDown(const Reconciliation& r, QString& why);

}  // namespace aggregation
