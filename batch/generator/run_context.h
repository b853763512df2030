// What the steps of one generator run share: the selections, the file being
// built, the manual values and the lines for the message file.
#pragma once

#include <QString>
#include <QStringList>

#include "batch/generator/selections.h"
#include "batch/generator/working_set.h"
#include "engine/core/civil_date.h"

namespace vxgen {

// The values typed for a manual user-defined series, as cell texts.
struct ManualEntry {
    QStringList history;  // one per observation
    QStringList future;   // one per future period (data type 1 to 3)
};

struct RunLog {
    QStringList lines;     // after the first line of the message file
    bool refused = false;  // a step or the run refused something

    void refuse(const QString& line) {
        lines << line;
        refused = true;
    }
    // A line the user is to read that is no refusal.
    void note(const QString& line) { lines << line; }
};

struct RunContext {
    const Selections& sel;
    WorkingSet& set;
    const ManualEntry& manual;
    RunLog& log;

    int savedSeasonality() const;  // BPSeaonality as a number
};

// The steps that append series.
void addInterventionSeries(RunContext& run, const QString& kind);
void addUsersSeries(RunContext& run);
void addSelectedHolidays(RunContext& run);

// The first observation's date of a day or week data set (5, 7, 52); the
// zero date for the other seasonalities. A text that names no date ends
// the run.
vxcal::CivilDate firstObservationDate(const QString& text, int seasonality);

// Daily output series carry the first observation's date in their name:
// "__" + MMDDYY + the first six characters of the name as read. A name that
// begins with "__" keeps it.
void renameDailyOutput(RunContext& run, const QString& dateText);

}  // namespace vxgen
