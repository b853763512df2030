// The interventions page a run's read-back writes in place of the engine's
// own: one block per intervention of the final model, observations counted
// from the first of the whole series, and the list entries of the pulses.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

struct InterventionInput {
    std::vector<double> table;  // five values per intervention: pattern, observation, major, minor, impact
    int values = 0;             // values in use (five per intervention)
    int observations = 0;       // N of the set
    int used = 0;               // U: the most recent observations the final model rests on
    int16_t beginYear = 0, beginPeriod = 0, seasonality = 0;
    std::function<QString(int)> rowHeading;  // the historical grid's heading of observation n
    QString time, date;                      // when the page is written
    int decimals = 2;                        // of the impacts in the list entries, as the grids show values
};

struct InterventionPage {
    QStringList lines;   // the page, one line each, without line ends
    QStringList pulses;  // list entries of the pulses ("Period " n ...)
};

// Raises the subscript error for a table shorter than `values`.
InterventionPage interventionPage(const InterventionInput& in);

// The pattern text of a pattern code; empty for a code outside 1 to 5.
QString patternText(int code);
