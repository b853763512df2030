// The workbench's main window: the menus, the tool bars, the status bar and
// the tab strip MainTab whose work areas the tab manager places; its
// procedures load, lay out and close the window, switch tabs, and open,
// create, import and save problem sets.
#pragma once

#include <functional>

#include <QMainWindow>
#include <array>
#include <memory>

#include "platform/automation/CreateObject.h"
#include "platform/automation/clVAZEvav.h"
#include "common/foundation/ModelOptions.h"
#include "platform/automation/clZODOdedur.h"

class BrowserView;
class GraphControl;
class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QStatusBar;
class QToolBar;
class QTreeWidget;
class SpreadGrid;
class TabStrip;
class UpDown;
class clFileInfo;
class clTabManager;
class frmDataPointInfo;
class frmPlotForeFV;
class frmGen_Int;
class frmSelHolidays;
class frmUserDefSeries;
class cGraph;
class PlotValues;
struct WizardGrid;

namespace problemset {
struct ProblemSet;
struct WriteForm;
}  // namespace problemset

class frmtamberly : public QMainWindow {
    Q_OBJECT
public:
    explicit frmtamberly(QWidget* parent = nullptr);
    ~frmtamberly() override;

    // ---- state -------------------------------------------------------------
    bool bDataLoaded = false;                // a problem set is in the grids
    std::unique_ptr<automation::clZODOdedur> MyEngine;  // the engine server of the open set
    std::unique_ptr<automation::clVAZEvav> MyLite;   // the light server of the open set
    std::vector<ModelOptions> colModelOptions;        // the canned model choices of the open set
    std::unique_ptr<ModelOptions> clmodeloption;      // the entry being added
    std::unique_ptr<clTabManager> tabManager;
    std::unique_ptr<clFileInfo> objFileInfo;  // the current problem-set file
    QString contextString;                    // form name "-" procedure of the procedure entered last
    QString sLastReport;                      // the report page the report tree showed last

    // ---- menus -------------------------------------------------------------
    QMenu* mnu_file;
    QAction *mnu_File_New, *mnu_file_export, *mnu_file_import, *mnu_File_Open, *mnu_file_options, *mnu_file_pagesetup,
        *mnu_file_print, *mnu_file_save, *mnu_file_saveas, *mnu_File_Stock, *mnu_file_sep, *sep2, *mnu_File_Exit;
    std::array<QAction*, 5> Recent{};
    QAction* mnu_preferences;
    QMenu* mnu_view;
    std::array<QAction*, 2> mnu_gridview{};
    QAction* mnu_view_DPInfo;
    QMenu* mnu_test;
    QAction *mnu_Test_Run, *mnu_test_showtoolbar, *mnu_test_hidetoolbar, *mnu_test_showtab, *mnu_test_hidetab,
        *mnu_test_Options, *mnu_test_Show_Form1, *mnu_test_StartModel, *test_recon, *mnu_ACF_Graph, *mnu_Area_Graph, *mnu_Test_Trigger,
        *mnu_plot_future_values, *mnbu_Plot_Differences;
    QMenu* mnu_forecast;
    QAction *mnu_forecast_run, *mnu_forecast_options, *mnu_forecast_runwhatif;
    QMenu* mnu_series;
    QMenu* mnu_series_add;
    QMenu* mnu_series_add_gen_series;
    QAction *mnu_series_add_holidays, *mnu_series_add_userdef, *mnu_series_delete, *mnu_series_hidecolumns,
        *mnu_series_newoutput, *mnu_series_restoreoriginaloutput, *mnu_series_restorecolumns, *mnu_series_properties,
        *mnu_series_information;
    QMenu* mnu_help;
    std::array<QAction*, 2> idm_help{};
    QAction *mnu_help_diag, *mnu_help_UserGuide, *mnu_help_web, *mnu_help_about;
    QMenu* mnu_gridpop;  // the data grid's pop-up menu
    QAction *mnu_gridpop_output, *mnu_gridpop_copy, *mnu_gridpop_paste, *mnu_gridpop_hide, *mnu_gridpop_restore;

    // ---- bars --------------------------------------------------------------
    QWidget* client;  // the window's area under the menu bar
    QToolBar* tlbtamberly;
    QStatusBar* StatusBar1;
    QLabel *pnlstatus = nullptr, *pnlEngine = nullptr, *pnlFiller = nullptr, *pnlDate = nullptr, *pnlTime = nullptr;

    // ---- the tab strip and its work areas ------------------------------------
    TabStrip* MainTab;
    SpreadGrid *fpSpread1, *fpFutureValues, *fpRetainedData, *fpForecast, *fpActFit, *fpActFore, *fpPlotForeFV,
        *fpWhatIfValues, *fpSpecifiedValues, *fpWIForecasts, *fpAdjusted;
    GraphControl *Graph1, *Graph2, *Graph3, *Graph4, *Graph5;
    QToolBar* gphToolbar;
    // Series properties panel.
    QFrame* fraSeriesProperties;
    QLabel *Label1, *lblObservations, *Label2;
    std::array<QLabel*, 4> lblSeries{};
    std::array<QLabel*, 3> lblPeriod{};  // element 2
    QLineEdit *txtObservations, *txtForecasts, *txtSeries, *txtHiddenColumns, *txtBeginningYear, *txtBeginningPeriod,
        *txtSeasonality;
    UpDown *udObservations, *udForecasts;
    QPushButton *btnApply, *btnCancel;
    // Quick graph of the actuals.
    QFrame* FraActualsGraph;
    QComboBox* cboActualsGraph;
    // Model page.
    QFrame* FrameModel;
    BrowserView* ModelBrowser;
    // Interventions.
    QGroupBox* fraInterventions;
    QPlainTextEdit* txtInterventions;
    QLabel *lblDetected, *lblSelected;
    QListWidget *lstOne, *lstTwo;
    QPushButton *cmd1, *cmd2, *cmd3, *cmd4, *cmd5;
    // Choosers and the adjustable-forecast buttons.
    QComboBox *Combo1, *cboAuxiliaries;
    QPushButton *RestoreOrgFcsts, *SaveChanges;
    // Reports and what-if splitters.
    QSplitter* SSSplitter1;
    QTreeWidget* TreeView1;
    BrowserView* WebBrowser1;
    QSplitter* SSSplitter2;       // panes 0 and 1 (the trees) beside pane 2
    QSplitter* SSSplitter2Trees;  // panes 0 and 1 above each other
    QWidget* SSSplitter2Pane2;
    QTreeWidget *TreeView2, *TreeView3;

    // The data-point information window, loaded hidden.
    frmDataPointInfo* dataPointInfo();
    void unloadDataPointInfo();

    // ---- life cycle (load, resize, close) ------------------------------------
    void Form_Load();
    void Form_Resize();
    // The close handlers: false keeps the window (Cancel in the save question).
    bool Form_QueryUnload();
    void Form_Unload();
    void mnu_file_Click();
    void mnu_File_Exit_Click();

    // ---- tabs -----------------------------------------------------------------
    void MainTab_Click();
    void ConfigureTabs();
    void ResetItems();

    // ---- Help, Test, Preferences ----------------------------------------------
    void idm_help_Click(int index);
    void mnu_help_diag_Click();
    void mnu_help_UserGuide_Click();
    void mnu_help_web_Click();
    void mnu_help_about_Click();
    void mnu_preferences_Click();
    void mnu_test_Click();
    void mnu_test_showtoolbar_Click();
    void mnu_test_hidetoolbar_Click();
    void mnu_Test_Trigger_Click();
    // Developer entries of the stand-alone model-entry windows.
    void mnu_test_Show_Form1_Click();
    void mnu_test_StartModel_Click();

    // ---- problem-set files ----------------------------------------------------
    // The save question; its answer (Yes after the set was saved, No, Cancel).
    int askToSave();
    // The save question when the set has unsaved changes: true when the
    // person cancels or the set asked to be saved still is not.
    bool saveQuestionCancels();
    void SaveAPIFormat(QString& sFileName);
    void mnu_file_save_Click();
    void mnu_file_saveas_Click();
    void mnu_File_Stock_Click();
    void LoadData(const QString& sInputFileName);
    // Reads a comma-delimited file of bare numbers into the historical grid as a
    // new one-series set; True (-1) when loaded, False (0) when a field was
    // refused. No command reaches it.
    int16_t LoadTextFileintoGrid(const clFileInfo& objFile);
    void mnu_File_Open_Click();
    void Recent_Click(int index);
    std::unique_ptr<automation::ServerObject> fCreateObject(const QString& sID);
    void LoadAPIFile(clFileInfo& FileInfo);
    // Rebuilds colModelOptions for the open set's seasonality.
    void LoadModelingOptions();
    void CreateOptionsCollection(const QString& Desc, int16_t Option_Type, int16_t MenuType);
    void mnu_File_New_Click();
    void NewForecast();
    void mnu_file_import_Click();
    // ---- forecast run ---------------------------------------------------------
    void mnu_forecast_run_Click();
    // Shows the modelling-rules wizard; false when no run is to follow.
    bool showRulesWizard();
    // The grid's series as the wizard takes them: the output and the input columns up to DATE.
    WizardGrid wizardGrid() const;
    // Declares the last run's results stale after a change of the problem set.
    void ResetForecastRun();
    void runEngine();
    void myengine_EngineReady();
    // Files the run's final model "<output>.MOD" under the next free numbered name.
    void Check4Model();

    // ---- Graph tab ------------------------------------------------------------
    std::shared_ptr<cGraph> objGraph;  // the graph drawn last; replaced by every choice
    // Draws the graph of the chooser's entry.
    void Combo1_Click();
    // Fills the graph object from the loaded set and the last run, draws it
    // and writes its image file; bExit set on failure.
    void CreateGraph();
    // The person changed the settings of Graph1: they are saved for its kind.
    void Graph1_PropertiesSet();
    void SaveGraphProperties();
    // Connects the chooser and the plot window's services of the Graph view.
    void connectGraphTab();
    // The "Plot Historical Values" window, loaded on first use.
    PlotValues& plotValuesWindow();
    // Shows it for a set of several series: false when nothing is to be drawn.
    bool choosePlotSeries();
    // The future-values plot window, loaded on first use; shown modally,
    // false when it was cancelled (and unloaded).
    frmPlotForeFV& plotForeFVWindow();
    bool showPlotForeFV();
    // The choice of "FVs & Actuals Used In Final Model": false when nothing is to be drawn.
    bool choosePlotForeFV();
    // Unloads the plot window before the data change.
    void CloseCurrentGraph();
    // Opening the View menu hides the data-point window and checks pending property edits.
    void mnu_view_Click();
    // The mouse over Graph1: a tracking line, and the data-point window
    // with the text of the point under it.
    void Graph1_SDKTrack(double deviceX, double deviceY, double dataX, double dataY);
    // The same over the what-if graph; leaving its plot only hides the
    // window, which keeps its place.
    void Graph2_SDKTrack(double deviceX, double deviceY, double dataX, double dataY);
    // A press with state 4 (the middle button) ends the tracking and sends
    // the pointer to the screen's corner; on Graph2 it also collapses the graph.
    void Graph1_SDKPress(int state, double deviceX, double deviceY, double dataX, double dataY);
    void Graph2_SDKPress(int state, double deviceX, double deviceY, double dataX, double dataY);
    void Graph3_SDKPress(int state, double deviceX, double deviceY, double dataX, double dataY);
    // View > Show Data Point Information switched on or off.
    void mnu_view_DPInfo_Click();
    // ---- Test menu graph windows (/DEV) ------------------------------------------
    void connectTestGraphs();
    void mnu_ACF_Graph_Click();
    void mnu_plot_future_values_Click();
    void mnbu_Plot_Differences_Click();
    // After a differences line plot: the differencing window for its first
    // series, and on OK the graph of that series after the operators.
    void plotDifferencedSeries();
    // Brings the Graph tab into view as a click on it does, which fills the
    // chooser; true when it was not in view before.
    bool bringGraphTabIntoView();
    // The quick graph of the historical grid's active column; refills the
    // chooser of series to add to it.
    void LoadActualsGraph();
    // The quick graph of the active column with the chooser's series.
    void LoadCombinedActualsGraph();
    // Refills the quick graph's chooser with every series column of the
    // historical grid, hidden ones too, up to a date column; a set of one
    // series keeps the chooser as it is.
    void AddNamestoGraph1();
    QString quickGraphSeries() const;
    void drawQuickGraph(const QStringList& series);
    // ---- results of a run -----------------------------------------------------
    void LoadActFit();
    void LoadActFore();  // sets bExit when it fails
    void LoadActFVs();
    void cboAuxiliaries_Click();
    // Rewrites INTRVENT.HTM from the returned interventions and lists the pulses.
    void write_intervent_htm();
    void TreeView1_Click();
    void TreeView1_DblClick();
    // The model lines of the last run as the Model tab's page.
    void ShowModelReport();
    // The read-back's steps before and after the return code is examined.
    void readPlotData();
    void settleUnknownSeasonality();
    void resetWhatIf();
    void seedLightModel();
    void showResultGrids(int forecasts);
    void enableWhatIfTab(int forecasts);
    void setAsideNotice();
    // The results of a run that ended well, on screen.
    void showRunResults();

    // ---- what-if scenarios (workbench/whatif) --------------------------------
    // Process/RunWhatIf: the scenario of the what-if values through the light server.
    void mnu_forecast_runwhatif_Click();
    void runWhatif();
    void MyLite_LiteReady(std::int16_t code);
    // The comparison grids after a what-if run.
    void LoadWIForecasts();
    void LoadAllForecasts();
    // The what-if values grid and the review grid's views.
    void LoadFutureValues();
    void LoadOrgFctsFVs();
    void LoadWIValues();
    void LoadAllSpecifiedValues();
    // A what-if value was changed by the person.
    void fpSpecifiedValues_Change();
    // The scenario tree's click, collapse and expand.
    void TreeView2_Click();
    void TreeView2_Collapse();
    void TreeView2_Expand();
    // The adjustable forecasts of the Graph tab.
    void Make_Adjustable_Graph();
    void SaveChanges_Click();
    void RestoreOrgFcsts_Click();
    // The forecast column of fpForecast back into the forecasts in use, the
    // limits rescaled by their original ratios.
    void UpdateForecast();
    void connectWhatIf();

    // ---- File > Export (workbench/export) ---------------------------------------
    void mnu_file_export_Click();
    // The current tab's grid into a workbook the person names.
    void ExportExcel();
    QString sLastExport;    // the workbook chosen last, proposed next time
    QString sLastExportOf;  // the problem set that workbook was exported from
    // The grid of the Auxiliaries view `view`; null for a view without one.
    SpreadGrid* auxiliariesGrid(const QString& view) const;
    // File > Print (workbench/print): the current tab's grid, graph or report page.
    void mnu_file_print_Click();

    // ---- Test menu: ShowTab, ExportExcel, Recon; the rules wizard alone -----------
    void mnu_test_showtab_Click();
    void test_recon_Click();
    void ShowOptionsWizard();

    // ---- data grid editing and the grid pop-up menu ---------------------------
    // A person changed a value: the set is changed and stale results go.
    void gridValueChanged(SpreadGrid* grid, int col, int row);
    // A person typed what a numeric cell does not take.
    void gridEntryRefused(const QString& text);
    // Sets the pop-up items for a right click on `grid`.
    void composeGridPopup(SpreadGrid* grid);
    void mnu_gridpop_copy_Click();
    void mnu_gridpop_paste_Click();
    void mnu_gridpop_hide_Click();
    void mnu_gridpop_restore_Click();
    // The data grid that has the focus; null when none has it.
    SpreadGrid* focusedDataGrid() const;

    // ---- Series menu ----------------------------------------------------------
    void mnu_series_hidecolumns_Click();
    void mnu_series_restorecolumns_Click();
    void mnu_series_delete_Click();
    void mnu_series_newoutput_Click();
    void mnu_series_restoreoriginaloutput_Click();
    void mnu_series_information_Click();
    // Discards the last run's results and files when results are shown
    // (`resultsShown`); false when the reset failed (bExit set).
    bool discardStaleResults(bool resultsShown);
    // Removes the input series headed `name` from the three grids, its data
    // type and the counts; false when the historical grid holds no such series.
    bool removeSeries(const QString& name);
    // The hide reminder: true when the person answered No.
    bool hideReminderDeclined();
    // Around a hide: the future count is kept before the first column goes,
    // and the counts drop to 0 once every column of their grid is hidden.
    void keepFutureCountBeforeHiding();
    void settleCountsAfterHiding();
    // Hides the historical column `col` and its future and retained columns.
    void hideSeriesColumn(int col);
    // Shows every hidden series column again and gives back the counts.
    void restoreHiddenColumns();
    // Exchanges column 1 with `col` (names and values) in the historical grid,
    // with the output colours, and with `colRD` in the retained grid when > 0.
    void exchangeOutputColumns(int col, int colRD);
    // Input columns offered as output series: visible, data type 0.
    QStringList outputCandidates() const;
    // Menu states after a command, per item in the order Delete, Hide
    // Columns, Select New Output Series, Restore Columns, Restore Original
    // Output Series, pop-up Hide Column, pop-up Restore Columns, Series
    // Information: 'E' offered, 'H' withdrawn, '-' unchanged, 'S' offered
    // when a series can become the output, 'O' offered while the original
    // output series sits in another column.
    void setSeriesItems(const char (&states)[9]);
    // Save As instead of Save while columns are hidden or the output exchanged.
    void offerSaveAs(bool on);

    // ---- Series > Add: generated series (frmtamberly_generated.cpp) -------------
    // `kind` 0 level, 1 pulse, 2 seasonal pulse, 3 trend.
    void mnu_series_add_gen_Click(int kind);
    void mnu_series_add_holidays_Click();
    void mnu_series_add_userdef_Click();
    void AddGenIntSeries(frmGen_Int& dialog);
    void AddHolidays(frmSelHolidays& dialog);
    void AddUserDefSeries(frmUserDefSeries& dialog);
    void ValidateUserDefSeries(frmUserDefSeries& dialog);
    // The interventions frame: detected pulses into input series.
    void cmd1_Click();
    void cmd2_Click();
    void cmd3_Click();
    void cmd4_Click();
    void cmd5_Click();

    // The main window's message box for series properties.
    void DisplayMsg(const QString& message);

    // ---- series properties panel and Apply -----------------------------------
    void txtObservations_Change();
    void txtForecasts_Change();
    void udObservations_Change();
    void udForecasts_Change();
    void txtObservations_LostFocus();
    void txtForecasts_LostFocus();
    void txtSeasonality_LostFocus();
    void txtBeginningYear_LostFocus();
    void txtBeginningPeriod_LostFocus();
    void btnCancel_Click();
    // Applies the panel to the open set; a refused or failed Apply leaves
    // the grids, the counts and the calendar as they were.
    void btnApply_Click();
    // The panel's boxes show the stored counts and calendar again.
    void restorePropertiesPanel();

    // ---- View menu: rows labelled by time or by period ------------------------
    // Labels the rows of every grid by period; does nothing when `view` is
    // false. bExit set when it failed.
    void GridViewTime(bool view);
    void mnu_gridview_Click(int index);
    // "<file><ext>  <title> Build: <version>", "New Series <title> Build: ..." or "<title> Build: ...".
    static QString captionFor(const QString& fileName);
    static QString newSeriesCaption();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildBars();
    void buildWorkAreas();
    void buildPropertiesPanel();
    void buildInterventions();
    void connectHandlers();
    void layoutClient();
    void LoadSettings();
    void SaveSettings();
    void setContext(const QString& procedure);
    // The pending-edit guard of the File and Help menus: true when an edit is
    // pending (the notice was shown) and the command is to stop.
    bool pendingEditStops();
    // The problem set as the grids show it, visible series only.
    problemset::ProblemSet problemSetFromGrids() const;
    // Writes the grids' problem set to `path` and records it as saved;
    // shows the access message titled with the context string on failure.
    bool writeGrids(const QString& path, const problemset::WriteForm& form);
    // What LoadAPIFile applies once its checks passed.
    void applySeriesMenu(int series, int objective1, int seasonality);
    void showLoadedLayout();
    void showNotLoadedLayout();
    void setSeriesCommandsForCount(int series);
    void clearGraphChooser();
    // Before another set is made or opened: no graph, no first date, no
    // graph choices.
    void forgetShownSet();
    // Historical Data the only tab of the results' family shown, and chosen.
    void showHistoricalDataOnly();
    // Series > Add's generated, holiday and user-defined series, offered as
    // the loaded set allows.
    void offerAddSeries();
    // The status bar and the tabs of a set just made or loaded, Historical
    // Data chosen; false when the tabs could not be set up (bExit).
    bool showSetTabs();
    // Parts of runEngine: the starting-model check (false: the run stops),
    // the engine inputs from the grids, the reads, and the first results.
    bool startingModelReady();
    void discardStoppedRun();
    void noForecastsNotice();
    // The status bar's status panel.
    void showStatus(const QString& text);
    void handOverRun();
    void readRunResults();

    void connectGridEvents();
    void connectPropertiesPanel();
    void connectViewMenu();
    void connectGeneratedSeries();
    // Around a generated series: the starting model goes unless the
    // objective keeps it; the Series items follow the data types.
    void detachStartingModel();
    void offerSeriesAfterAdding();
    // The steps every Series > Add command takes around its generator: the
    // dialog, then, when it was accepted, `add` with the starting model let
    // go before it or, with `detachUnlessRefused`, after a generator that
    // did not refuse; the Series items at the end.
    void addGeneratedSeries(QDialog& dialog, const std::function<void()>& add, bool detachUnlessRefused = false);
    // The results of an earlier run go and the calendar boxes are locked.
    bool settleAfterAdding();
    frmDataPointInfo* dataPointInfo_ = nullptr;
    // False after an unload: the next showing puts the window back at its
    // first place over Graph1; a hidden window keeps where it was moved.
    bool dataPointInfoPlaced_ = false;
    // The tracking of Graph1 and Graph2 after their own entry checks.
    void trackPoint(GraphControl& graph, double deviceX, double dataX, double dataY, bool unloadOnLeaving);
    // The line goes and the window is unloaded (Graph1) or hidden (Graph2).
    void leaveGraph(GraphControl& graph, bool unloadOnLeaving);
    void graphLeft(GraphControl& graph, bool unloadOnLeaving);
    void placeDataPointInfo(const QWidget& graph);
    void fitDataPointInfo(bool allScenarios);
    bool closing_ = false;
};

// The one main window of the program, while it is loaded.
frmtamberly* mainWindow();
void setMainWindow(frmtamberly* window);
