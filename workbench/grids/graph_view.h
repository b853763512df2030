// The Graph view of the main window: on every switch to it the graph
// chooser is rebuilt with the graphs the last run allows, the previous
// choice is kept by its position, and setting the selection draws the
// chosen graph through the chooser's click handling.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class QComboBox;
class SpreadGrid;
enum class GraphCase;  // workbench/grids/problem_grids.h

// What the graph views supply to the chooser: the click handling that
// draws the selected entry, and the "Plot Historical Values" dialog.
struct GraphViewServices {
    std::function<void()> Combo1_Click;         // draws the graph of the chooser's selected entry
    std::function<int()> selectedPlotSeries;     // series in the plot dialog's list SelSer
    std::function<void()> ReloadValues;          // loads the plot dialog hidden and reloads its series
    QVariant vPlotCancelled;                     // a plot dialog was left by Cancel (True, False or empty)
};
GraphViewServices& graphViews();

// The main window's part in the switch.
struct GraphViewPanel {
    QComboBox* Combo1 = nullptr;           // the graph chooser
    SpreadGrid* fpSpread1 = nullptr;       // historical values
    SpreadGrid* fpRetainedData = nullptr;  // retained values
    std::function<void()> showPrint;                    // makes File/Print visible
    std::function<void(const QString&)> showTabOf;      // the tab strip shows the first tab of that caption
    std::function<void()> ShowTabs;                     // shows the tab strip
    std::function<void(QString&)> selectTab;            // a switch of its own
    std::function<void()> showChooser;                  // the chooser visible at its place
    std::function<void()> focusWindow;                  // the focus to the main window
};

// The "Graph" case of the tab switch; `tabname` becomes "Historical Data"
// when the switch is to restart there.
GraphCase showGraphView(GraphViewPanel& panel, QString& tabname);
