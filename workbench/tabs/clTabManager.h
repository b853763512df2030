// The tab manager of the main window: it shows, hides and lays out the work
// areas on the tab strip by moving them (a shown area at Left 100 under the
// captions, a hidden one invisible and far to the left; nothing is ever
// destroyed), switches tabs on and off by caption, and switches the window
// from one work area to another (selectTab). Positions are in twips.
#pragma once

#include <QString>

class BrowserView;
class GraphControl;
class QFrame;
class QGroupBox;
class QWidget;
class SpreadGrid;
class TabStrip;
class frmtamberly;

namespace layout {
struct Strip;
}

class clTabManager {
public:
    // References bound by the main window at its load.
    TabStrip* tabRefObj = nullptr;                 // the tab strip MainTab
    frmtamberly* formRefObj = nullptr;             // the main window: its other controls by name
    SpreadGrid* gridRefObj = nullptr;              // historical data grid
    GraphControl* CtrlGraphRefObj = nullptr;       // main graph
    SpreadGrid* GridFutureValuesRefObj = nullptr;  // future values grid
    SpreadGrid* GridForecastRefObj = nullptr;      // forecast grid
    SpreadGrid* GridPlotForeFVRefObj = nullptr;    // forecasts and future values of the final model
    SpreadGrid* GridActFitRefObj = nullptr;        // actuals and fit
    SpreadGrid* GridActForeRefObj = nullptr;       // actuals and forecasts
    SpreadGrid* GridRetainedDataRefObj = nullptr;  // retained data grid
    QFrame* FrameModelRefObj = nullptr;            // model frame
    BrowserView* ModelRefObj = nullptr;            // model browser in it
    QGroupBox* FrameInterventionsRefObj = nullptr; // interventions frame
    // The interventions frame's caption.
    void setInterventionsCaption(const QString& caption);

    // Show and hide members.
    void ShowGrid();
    void HideGrid();
    void ShowGridFutureValues();
    void HideGridFutureValues();
    void ShowGridRetainedData();
    void HideGridRetainedData();
    void ShowGridForecast();
    void HideGridForecast();
    void ShowGridActFit();
    void HideGridActFit();
    void ShowGridActFore();
    void HideGridActFore();
    void ShowGridPlotForeFV();
    void HideGridPlotForeFV();
    void ShowModel();
    void HideModel();
    void ShowInterventions();
    void HideFrameInterventions();
    void ShowReports();
    void HideReports();
    void ShowSeriesProperties();
    void HideSeriesProperties();
    void ShowActualsGraph();
    void HideActualsGraph();
    void ShowTabs();
    void HideTabs();
    void ShowGraph();
    void HideGraph();
    // Every work area; the tab strip, the what-if splitter and the
    // auxiliaries chooser stay as they are.
    void Hideall();

    // Enables and shows, or disables and hides, the tab of that caption
    // (exact comparison); a caption no tab has changes nothing.
    void EnableTab(const QString& tabname, bool bEnable);

    // Sizes the tab strip to the window, then every work area.
    void ResizeTabs();
    void ResizeGrid();
    void ResizeSeriesPropertiesFrame();
    void ResizeActualsGraphFrame();
    void ResizeFrameInterventions();
    void ResizeGraph();
    void ResizeGridFutureValues();
    void ResizeGridActFit();
    void ResizeGridActFore();
    void ResizeGridForecast();
    void ResizeGridRetainedData();
    void ResizeModel();
    void ResizeReports();
    void ResizeWhatIf();
    void ShowWhatIf();
    void HideWhatIf();
    void ResizeGridPlotForeFV();

    // Switches the window to the work area of `tabname`; may replace the
    // caller's caption by "Historical Data".
    void selectTab(QString& tabname);

private:
    layout::Strip strip() const;
    void resizeFullPage(QWidget& area);
    void resizeResultGrid(SpreadGrid& grid);
    void showResultGrid(SpreadGrid& grid);
    // The switch from its restart point on; false when it ended early.
    bool switchFromRestart(QString& tabname);
    void selectCaption(const QString& tabname);
    void historicalDataCase();
    bool auxiliariesCase();
    void whatIfCase();
    void seriesMenuRules();
    void restoreColumnsRule();
};
