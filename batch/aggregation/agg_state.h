// What an aggregation's windows hand on to its later steps: the answers of
// the parameters window and the facts of the chosen children.
#pragma once

#include <QDate>
#include <QString>

namespace aggregation {

struct AggState {
    bool bAggNumericNames = false;     // every chosen child's name is a number
    QString sAggSeasonality;           // the children's seasonality as written
    bool bAggParentForecasts = false;  // the user supplies GROUPT.PRO
    bool bAggParentAsc = false;        // the user supplies GROUPT.ASC
    int iAggReconcile = 2;             // 1 bottom up, 2 top down
    bool bAggMixedFrequency = false;   // the data are of mixed frequency
    int iAggFixedEffects = 2;          // 1 the children's fixed effects disabled, 2 not
    QString sAggNumForecasts;          // the number of forecasts to create
    QDate sAggFirstObsDate;            // first observation of daily data; invalid when not asked
    bool bExit = false;                // the window was cancelled or closed by a refusal
};

// The one aggregation of the program.
AggState& aggState();

}  // namespace aggregation
