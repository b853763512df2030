// The files a successful series leaves in the output folder: the engine's
// reports moved there under the series' name, its interventions page, its
// forecast table, and the project-wide combined table and summaries.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace batchrun {

// The entry less its last four characters, whatever they are; the whole
// entry when that would leave nothing, so every report has a name.
QString reportStem(const QString& entry);
// The project file's name less its last four characters.
QString projectStem(const QString& batchName);

struct InterventionTable {
    std::vector<double> values;  // five per intervention: kind, observation, major, minor, impact
    int count = 0;               // values in use
    int fileObservations = 0;    // historical values as read from the file
    int returnedObservations = 0;
    int forecastsReturned = 0;
};

// The interventions page, one line each; a last incomplete record is not read.
QStringList interventionPageLines(const InterventionTable& table, const QString& time, const QString& date);

struct PlacedReports {
    QStringList files;        // output-folder names of the reports placed, in table order
    std::vector<int> rows;    // each placed report's row of the table, 1 to 8 (its tree node Rn)
    QStringList failures;     // file actions that failed
};

// Moves the seven reports out of the engine's run folder (the application
// folder when empty), writes the interventions page (when the run found
// interventions) and copies the forecast table, all under the entry's report stem.
PlacedReports placeReports(const QString& entry, const QString& outputFolder, const InterventionTable& table,
                           const QString& runFolder = {});

// Appends the series' forecast table (of the run folder) to the combined
// table and copies the summary files of the application folder, where every
// run's lines gather, under the project stem; failed actions are listed.
QStringList updateProjectFiles(const QString& outputFolder, const QString& stem, const QString& runFolder = {});

// For each of `entries` in list order, why its reports may not be written:
// a name one of them would take (whatever its case) is one that the reports
// of an earlier, other entry or the project's own files take; empty when none is.
QStringList reportNameClashes(const QStringList& entries, const QString& projectStem);

// The combined forecast table's path.
QString combinedTablePath(const QString& outputFolder, const QString& stem);

// Output-folder names of the project summary files, in the report tree's order S1 to S9.
QStringList summaryFileNames();

}  // namespace batchrun
