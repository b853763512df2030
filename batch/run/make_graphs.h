// The nine graph images of a series' last engine run, drawn in a graph
// control that is never shown and written into the output folder as the
// series' base name followed by the kind's suffix ("act.jpg" ...).
//
// Each builder reads the last run that `setLastRun` recorded and the graph
// preferences, and writes the report tree's flag of its kind: -1 after it
// wrote the image, 0 when it drew nothing (for actfit, and for actfitfore
// without fitted values, the flag is left as it was).
#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "batch/batch_data.h"

class GraphControl;

namespace modMakeGraphs {

// What the builders draw: the output series as the run was handed it, and
// what the run returned.
struct LastRun {
    QString outputFolder;                  // with its final separator
    int16_t seasonality = 1, beginYear = 0, beginPeriod = 0;
    QDate firstDate;                       // the first observation's, when the series' name carries it
    std::vector<double> actuals;           // the output's observations, oldest first
    std::vector<int16_t> modelP;           // the run's counts: 1 forecasts, 5 fitted, 6 residuals, 7 adjusted, 8 forecast values
    std::vector<double> forecasts;         // forecasts, then lower and upper limits when element 8 is three times element 1
    std::vector<double> fitted, residuals, adjusted;  // over the last observations
};

void setLastRun(LastRun run);

// The graph kinds in the order a run calls their builders, with their
// image suffixes and report-tree numbers (G1 ... G9).
struct GraphKind {
    const char* suffix;
    int node;         // n of the tree's node Gn
    const char* caption;
};
const std::vector<GraphKind>& graphKinds();

void Make_Act_Graph(const QString& seriesName);
void Make_Fore_Graph(const QString& seriesName);
void Make_ActFit_Graph(const QString& seriesName);
void Make_ActFore_Graph(const QString& seriesName);
void Make_FitFore_Graph(const QString& seriesName);
void Make_ActFitFore_Graph(const QString& seriesName);
void Make_ActCleanse_Graph(const QString& seriesName);
void Make_Res_Graph(const QString& seriesName);
void Make_ActRes_Graph(const QString& seriesName);

// The nine builders in their order; false when an image could not be written.
bool makeAllGraphs(const QString& seriesName);
// The builders of the kinds `chosen` marks, in the builders' order; false
// when an image could not be written.
bool makeGraphs(const QString& seriesName, const std::array<bool, 9>& chosen);

// What the error list says of a file whose images could not all be written.
QString imagesLostNotice();

// The nine images of one run drawn on other threads than the window's, so
// that the images of several runs, and those of one run, are drawn at once.
// The graph controls are widgets: the job makes them where it is made, on
// the window thread, and `draw` only fills them and paints an image.
// `settle`, back on the window thread, sets the report tree's flags and
// tells what failed, in the builders' order, as the builders do when they
// run there.
class GraphJob {
public:
    static constexpr std::size_t kImages = 9;
    // Controls a settled job hands on to the next: a widget is slow to make
    // and to destroy on the window thread, and a fill starts afresh anyway.
    using SpareControls = std::vector<std::unique_ptr<GraphControl>>;

    // Takes its controls from `spare` while it has any.
    GraphJob(LastRun run, QString seriesName, SpareControls& spare);
    ~GraphJob();
    GraphJob(const GraphJob&) = delete;
    GraphJob& operator=(const GraphJob&) = delete;

    // Draws image `image` (0 to 8, in the builders' order); different
    // images may be drawn at once on different threads.
    void draw(std::size_t image);
    // False when an image could not be written.
    bool settle();
    // Once every image is drawn: the job's controls go to `spare`.
    void handBack(SpareControls& spare);

    // A builder's state while it draws on this thread.
    struct Drawing;

private:
    std::vector<std::unique_ptr<Drawing>> drawings_;  // one an image
};

}  // namespace modMakeGraphs
