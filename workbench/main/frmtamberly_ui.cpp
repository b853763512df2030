// The main window's controls and menus as designed, and the connections of
// their events to the window's procedures.
#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextDocument>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>

#include "common/controls/UpDown.h"
#include "common/controls/twips.h"
#include "common/foundation/clFileInfo.h"
#include "common/foundation/vxmain.h"
#include "platform/chart/GraphControl.h"
#include "platform/grid/SpreadGrid.h"
#include "common/help/BrowserView.h"
#include "workbench/controls/TabStrip.h"
#include "workbench/controls/menu_items.h"
#include "workbench/dialogs/frmDataPointInfo.h"
#include "workbench/grids/graph_view.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"

namespace {

// Builds the main window's menus, bars and work areas with their designed captions and positions,
// then connects their signals to the window's procedures. The order in the constructor matters:
// the toolbar reuses menu actions, the work areas hang on the client widget and MainTab, and the
// connections need the controls to exist. Most areas that share the tab strip are created once and
// parked far to the left instead of being made on demand. Positions are given in twips and
// converted to pixels on the way. The one main window is reached through a global pointer that the
// destructor clears.
frmtamberly* theMainWindow = nullptr;

// The menu owns the action, so nobody deletes it. The object name is independent of the caption,
// so a caption can change without disturbing a lookup by name.
QAction* item(QMenu* menu, const QString& name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

// The menu and the action that stands for it on the bar get the same name, so a lookup finds
// either one, depending on whether it asks for a QMenu or a QAction.
QMenu* menu(QMenuBar* bar, const QString& name, const QString& caption) {
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}

// Hands back the pointer it was given with its own type, so that creating, naming and storing a
// control fit in one expression. Ownership stays with the parent passed to the control's
// constructor.
template <typename T>
T* named(T* control, const QString& name) {
    control->setObjectName(name);
    return control;
}

// Places a designed control in twips.
void design(QWidget* control, double left, double top, double width, double height) {
    // Each of the four values is converted by itself. A twip is 1/1440 inch, so at 96 dots an inch
    // 15 twips make a pixel, and MainTab's 10920 by 5415 comes to 728 by 361 pixels.
    control->setGeometry(twips::toPixels(left), twips::toPixels(top), twips::toPixels(width), twips::toPixels(height));
}

// The tabs of the strip, by index.
const char* const kTabCaptions[] = {"Historical Data", "Future Values", "Retained Data", "Auxiliaries", "Graph",
                                    "Model",           "Reports",       "WhatIf",        "Adjusted",    "Interventions"};

}  // namespace

// Null until setMainWindow has been called and again after the registered window is destroyed, so
// callers must allow for null.
frmtamberly* mainWindow() { return theMainWindow; }
// The constructor does not register the window, so whoever creates it has to call this. The
// pointer is not owned.
void setMainWindow(frmtamberly* window) { theMainWindow = window; }

// The four build and connect steps must keep this order. buildBars reads the action pointers set
// by buildMenus, and buildWorkAreas and connectHandlers dereference what came before them.
frmtamberly::frmtamberly(QWidget* parent) : QMainWindow(parent), objFileInfo(std::make_unique<clFileInfo>()) {
    setObjectName(QStringLiteral("frmtamberly"));
    setWindowTitle(QStringLiteral("Veltrix"));
    setGeometry(twips::toPixels(1215), twips::toPixels(3195), twips::toPixels(11835), twips::toPixels(6630));
    // The bars and the tab strip are children of this widget and not of the window's own dock
    // areas, so QMainWindow does not arrange them; layoutClient places the bars.
    client = new QWidget(this);
    setCentralWidget(client);
    buildMenus();
    buildBars();
    buildWorkAreas();
    connectHandlers();
}

frmtamberly::~frmtamberly() {
    // The pointer is cleared only if it is this window's, so destroying another instance leaves
    // the registered one reachable.
    if (theMainWindow == this) theMainWindow = nullptr;
    // The shared graph services go back to their default state, so that nothing registered there
    // outlasts the window.
    graphViews() = GraphViewServices{};
}

// Items appear in the order they are added here. Each one, hidden or not, is created at once, so
// that later code can change its state or connect it without testing for null.
void frmtamberly::buildMenus() {
    QMenuBar* bar = menuBar();
    mnu_file = menu(bar, QStringLiteral("mnu_file"), QStringLiteral("&File"));
    mnu_File_New = item(mnu_file, QStringLiteral("mnu_File_New"), QStringLiteral("New"));
    mnu_file_export = item(mnu_file, QStringLiteral("mnu_file_export"), QStringLiteral("Export"));
    mnu_file_import = item(mnu_file, QStringLiteral("mnu_file_import"), QStringLiteral("Import"));
    mnu_File_Open = item(mnu_file, QStringLiteral("mnu_File_Open"), QStringLiteral("Open"));
    mnu_file_options = item(mnu_file, QStringLiteral("mnu_file_options"), QStringLiteral("Options"));
    // Hidden and disabled are separate states. An item treated this way needs both undone before
    // it can be used.
    mnu_file_options->setVisible(false);
    setItemEnabled(mnu_file_options, false);
    mnu_file_pagesetup = item(mnu_file, QStringLiteral("mnu_file_pagesetup"), QStringLiteral("Page Setup"));
    setItemEnabled(mnu_file_pagesetup, false);
    mnu_file_print = item(mnu_file, QStringLiteral("mnu_file_print"), QStringLiteral("Print"));
    mnu_file_print->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    mnu_file_save = item(mnu_file, QStringLiteral("mnu_file_save"), QStringLiteral("Save"));
    mnu_file_save->setVisible(false);
    setItemEnabled(mnu_file_save, false);
    mnu_file_saveas = item(mnu_file, QStringLiteral("mnu_file_saveas"), QStringLiteral("Save As"));
    mnu_File_Stock = item(mnu_file, QStringLiteral("mnu_File_Stock"), QStringLiteral("Stock Retriever"));
    mnu_file_sep = mnu_file->addSeparator();
    mnu_file_sep->setObjectName(QStringLiteral("mnu_file_sep"));
    // This separator starts hidden like the recent-file items below it, so that with no recent
    // files sep2 alone stands before Exit.
    mnu_file_sep->setVisible(false);
    for (int i = 0; i < 5; ++i) {
        // The array counts from 0 but the names count from 1: Recent[0] is named Recent(1), and
        // its click reports number 1. The items start without a caption and stay hidden until they
        // have something to show.
        Recent[i] = item(mnu_file, QStringLiteral("Recent(%1)").arg(i + 1), QString());
        Recent[i]->setVisible(false);
    }
    sep2 = mnu_file->addSeparator();
    mnu_File_Exit = item(mnu_file, QStringLiteral("mnu_File_Exit"), QStringLiteral("Exit"));

    mnu_preferences = bar->addAction(QStringLiteral("&Preferences"));
    mnu_preferences->setObjectName(QStringLiteral("mnu_preferences"));

    mnu_view = menu(bar, QStringLiteral("mnu_view"), QStringLiteral("&View"));
    mnu_gridview[0] = item(mnu_view, QStringLiteral("mnu_gridview(0)"), QStringLiteral("Time"));
    mnu_gridview[1] = item(mnu_view, QStringLiteral("mnu_gridview(1)"), QStringLiteral("Periods"));
    // Both grid views start unavailable, while the data point item below them can be used from the
    // start.
    for (QAction* view : mnu_gridview) {
        view->setCheckable(true);
        view->setVisible(false);
        setItemEnabled(view, false);
    }
    mnu_view_DPInfo = item(mnu_view, QStringLiteral("mnu_view_DPInfo"), QStringLiteral("Show Data Point Information"));
    mnu_view_DPInfo->setCheckable(true);

    mnu_test = menu(bar, QStringLiteral("mnu_test"), QStringLiteral("&Test"));
    mnu_Test_Run = item(mnu_test, QStringLiteral("mnu_Test_Run"), QStringLiteral("Run"));
    mnu_test_showtoolbar = item(mnu_test, QStringLiteral("mnu_test_showtoolbar"), QStringLiteral("ShowToolbar"));
    mnu_test_hidetoolbar = item(mnu_test, QStringLiteral("mnu_test_hidetoolbar"), QStringLiteral("HideToolbar"));
    mnu_test_showtab = item(mnu_test, QStringLiteral("mnu_test_showtab"), QStringLiteral("ShowTab"));
    // Name and caption disagree: despite its name this item hides no tab, and connectHandlers ties
    // it to ExportExcel.
    mnu_test_hidetab = item(mnu_test, QStringLiteral("mnu_test_hidetab"), QStringLiteral("ExportExcel"));
    mnu_test_Options = item(mnu_test, QStringLiteral("mnu_test_Options"), QStringLiteral("Options"));
    mnu_test_Show_Form1 = item(mnu_test, QStringLiteral("mnu_test_Show_Form1"), QStringLiteral("Show form1"));
    mnu_test_StartModel = item(mnu_test, QStringLiteral("mnu_test_StartModel"), QStringLiteral("Enter Starting Model"));
    test_recon = item(mnu_test, QStringLiteral("test_recon"), QStringLiteral("Recon"));
    mnu_ACF_Graph = item(mnu_test, QStringLiteral("mnu_ACF_Graph"), QStringLiteral("ACF Graph"));
    // This item, Run and Options have no command of their own; connectTestGraphs greys them.
    mnu_Area_Graph = item(mnu_test, QStringLiteral("mnu_Area_Graph"), QStringLiteral("Area Graph"));
    mnu_Test_Trigger = item(mnu_test, QStringLiteral("mnu_Test_Trigger"), QStringLiteral("Select Trigger File"));
    mnu_plot_future_values =
        item(mnu_test, QStringLiteral("mnu_plot_future_values"), QStringLiteral("Plot Future Values"));
    mnbu_Plot_Differences = item(mnu_test, QStringLiteral("mnbu_Plot_Differences"), QStringLiteral("Plot Diferences"));

    mnu_forecast = menu(bar, QStringLiteral("mnu_forecast"), QStringLiteral("P&rocess"));
    mnu_forecast_run = item(mnu_forecast, QStringLiteral("mnu_forecast_run"), QStringLiteral("Run Veltrix "));
    mnu_forecast_options =
        item(mnu_forecast, QStringLiteral("mnu_forecast_options"), QStringLiteral("Run Selected Heuristics"));
    mnu_forecast_options->setVisible(false);
    setItemEnabled(mnu_forecast_options, false);
    mnu_forecast_runwhatif = item(mnu_forecast, QStringLiteral("mnu_forecast_runwhatif"), QStringLiteral("RunWhatIf"));

    mnu_series = menu(bar, QStringLiteral("mnu_series"), QStringLiteral("&Series"));
    // Submenus are added directly because the helper above takes a menu bar. Only their actions
    // are given object names, so a search for a QMenu by these names finds nothing.
    mnu_series_add = mnu_series->addMenu(QStringLiteral("Add"));
    mnu_series_add->menuAction()->setObjectName(QStringLiteral("mnu_series_add"));
    mnu_series_add_gen_series = mnu_series_add->addMenu(QStringLiteral("Generated Series"));
    mnu_series_add_gen_series->menuAction()->setObjectName(QStringLiteral("mnu_series_add_gen_series"));
    // These four actions get neither an object name nor a member pointer. Code that needs them has
    // to go through the actions of mnu_series_add_gen_series, where they stand in this order.
    for (const char* kind :
         {"Level Intervention", "Pulse Intervention", "Seasonal Pulse Intervention", "Trend Intervention"})
        mnu_series_add_gen_series->addAction(QLatin1String(kind));
    mnu_series_add_holidays = item(mnu_series_add, QStringLiteral("mnu_series_add_holidays"), QStringLiteral("Holidays"));
    mnu_series_add_userdef = item(mnu_series_add, QStringLiteral("mnu_series_add_userdef"), QStringLiteral("User Defined"));
    mnu_series_delete = item(mnu_series, QStringLiteral("mnu_series_delete"), QStringLiteral("Delete"));
    // Deleting makes sense only with more than one series. LoadTextFileintoGrid sets this item by
    // the same rule after a load.
    setItemEnabled(mnu_series_delete, false);
    mnu_series_hidecolumns = item(mnu_series, QStringLiteral("mnu_series_hidecolumns"), QStringLiteral("Hide Columns"));
    mnu_series_newoutput =
        item(mnu_series, QStringLiteral("mnu_series_newoutput"), QStringLiteral("Select New Output Series"));
    mnu_series_restoreoriginaloutput = item(mnu_series, QStringLiteral("mnu_series_restoreoriginaloutput"),
                                            QStringLiteral("Restore Original Output Series"));
    mnu_series_restorecolumns =
        item(mnu_series, QStringLiteral("mnu_series_restorecolumns"), QStringLiteral("Restore Columns"));
    mnu_series_properties = item(mnu_series, QStringLiteral("mnu_series_properties"), QStringLiteral("Properties"));
    mnu_series_properties->setVisible(false);
    mnu_series_information =
        item(mnu_series, QStringLiteral("mnu_series_information"), QStringLiteral("Series Information"));

    mnu_help = menu(bar, QStringLiteral("mnu_help"), QStringLiteral("&Help"));
    idm_help[0] = item(mnu_help, QStringLiteral("idm_help(0)"), QStringLiteral("&Contents"));
    idm_help[1] = item(mnu_help, QStringLiteral("idm_help(1)"), QStringLiteral("&Search for Help on"));
    mnu_help_diag = item(mnu_help, QStringLiteral("mnu_help_diag"), QStringLiteral("Diagnostic"));
    mnu_help_diag->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    mnu_help_diag->setVisible(false);
    mnu_help_UserGuide = item(mnu_help, QStringLiteral("mnu_help_UserGuide"), QStringLiteral("User Guide"));
    mnu_help_web = item(mnu_help, QStringLiteral("mnu_help_web"), QStringLiteral("Veltrix Forecasting on the Web"));
    mnu_help_about = item(mnu_help, QStringLiteral("mnu_help_about"), QStringLiteral("About Veltrix"));

    // The popup is not on the menu bar, so it shows only when code opens it. The window is its
    // parent and destroys it.
    mnu_gridpop = new QMenu(QStringLiteral("Grid Popup"), this);
    mnu_gridpop->setObjectName(QStringLiteral("mnu_gridpop"));
    mnu_gridpop_output = item(mnu_gridpop, QStringLiteral("mnu_gridpop_output"), QStringLiteral("Select as Output Series"));
    mnu_gridpop_output->setVisible(false);
    mnu_gridpop_copy = item(mnu_gridpop, QStringLiteral("mnu_gridpop_copy"), QStringLiteral("Copy"));
    mnu_gridpop_paste = item(mnu_gridpop, QStringLiteral("mnu_gridpop_paste"), QStringLiteral("Paste"));
    mnu_gridpop_hide = item(mnu_gridpop, QStringLiteral("mnu_gridpop_hide"), QStringLiteral("Hide Column"));
    mnu_gridpop_restore = item(mnu_gridpop, QStringLiteral("mnu_gridpop_restore"), QStringLiteral("Restore Columns"));
}

// Runs after buildMenus, since the toolbar is filled with the File menu's own actions.
void frmtamberly::buildBars() {
    tlbtamberly = named(new QToolBar(client), QStringLiteral("tlbtamberly"));
    tlbtamberly->addAction(mnu_File_New);
    tlbtamberly->addAction(mnu_File_Open);
    // Menu and toolbar share one QAction, so hiding, disabling or triggering Save acts on both. As
    // buildMenus hid it, its button starts out of sight as well.
    tlbtamberly->addAction(mnu_file_save);
    tlbtamberly->setFixedHeight(twips::toPixels(630));
    StatusBar1 = named(new QStatusBar(client), QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // Both bars have fixed heights, which layoutClient reads back when it places them. At 15 twips
    // a pixel they are 42 pixels for the toolbar and 20 for the status bar.
    StatusBar1->setFixedHeight(twips::toPixels(300));
}

// The strip's tabs carry only captions and own no pages. The areas are plain children of MainTab
// lying side by side, and what a tab shows is decided by moving them in and out of view.
void frmtamberly::buildWorkAreas() {
    MainTab = named(new TabStrip(client), QStringLiteral("MainTab"));
    design(MainTab, 120, 720, 10920, 5415);
    // A caption's place in the array is its tab index, so Graph is tab 4. bringGraphTabIntoView
    // finds that tab by its caption, so renaming it here would break the search.
    for (const char* caption : kTabCaptions) MainTab->addTab(QLatin1String(caption));

    auto grid = [this](const QString& name) {
        SpreadGrid* g = named(new SpreadGrid(MainTab), name);
        // Parks the grid outside the strip's visible area, about 1333 pixels to the left at 15
        // twips a pixel. It is not hidden, so bringing it into view takes only a move.
        twips::setLeft(*g, -20000);
        return g;
    };
    fpSpread1 = grid(QStringLiteral("fpSpread1"));
    fpFutureValues = grid(QStringLiteral("fpFutureValues"));
    fpRetainedData = grid(QStringLiteral("fpRetainedData"));
    fpForecast = grid(QStringLiteral("fpForecast"));
    fpActFit = grid(QStringLiteral("fpActFit"));
    fpActFore = grid(QStringLiteral("fpActFore"));
    fpPlotForeFV = grid(QStringLiteral("fpPlotForeFV"));
    fpAdjusted = grid(QStringLiteral("fpAdjusted"));

    auto graph = [](QWidget* parent, const QString& name) { return named(new GraphControl(parent), name); };
    Graph1 = graph(MainTab, QStringLiteral("Graph1"));
    Graph4 = graph(MainTab, QStringLiteral("Graph4"));
    // Unlike the other graphs this one is a child of client, so its position counts from the
    // client's corner and it can cover the strip, above which it is stacked because it was created
    // later.
    Graph5 = graph(client, QStringLiteral("Graph5"));
    twips::setLeft(*Graph5, -20000);
    gphToolbar = named(new QToolBar(MainTab), QStringLiteral("gphToolbar"));
    twips::setLeft(*gphToolbar, -20000);

    // Needs MainTab as parent. It also creates udObservations, which LoadTextFileintoGrid sets.
    buildPropertiesPanel();

    // Graph3 and its combo box are children of this frame, so both move with it.
    FraActualsGraph = named(new QFrame(MainTab), QStringLiteral("FraActualsGraph"));
    Graph3 = graph(FraActualsGraph, QStringLiteral("Graph3"));
    cboActualsGraph = named(new QComboBox(FraActualsGraph), QStringLiteral("cboActualsGraph"));
    cboActualsGraph->setEditable(true);

    FrameModel = named(new QFrame(MainTab), QStringLiteral("FrameModel"));
    FrameModel->setFrameShape(QFrame::StyledPanel);
    ModelBrowser = named(new BrowserView(FrameModel), QStringLiteral("ModelBrowser"));
    twips::setLeft(*ModelBrowser, 100);

    buildInterventions();

    Combo1 = named(new QComboBox(MainTab), QStringLiteral("Combo1"));
    // Must come before adjustSize below. The list is still empty, and without the minimum the box
    // would shrink to the width of an empty one.
    Combo1->setMinimumWidth(twips::toPixels(3000));
    cboAuxiliaries = named(new QComboBox(MainTab), QStringLiteral("cboAuxiliaries"));
    cboAuxiliaries->setEditable(true);
    design(cboAuxiliaries, 100, 500, 3500, 315);
    RestoreOrgFcsts = named(new QPushButton(QStringLiteral("Restore Original Forecasts"), MainTab),
                            QStringLiteral("RestoreOrgFcsts"));
    SaveChanges = named(new QPushButton(QStringLiteral("Save Changes"), MainTab), QStringLiteral("SaveChanges"));
    // These three have no designed size, so they take the size their content asks for before they
    // are parked.
    for (QWidget* w : std::initializer_list<QWidget*>{Combo1, RestoreOrgFcsts, SaveChanges}) {
        w->adjustSize();
        twips::setLeft(*w, -30000);
    }
    twips::setLeft(*cboAuxiliaries, -20000);
    // This box is both parked and hidden, so code that shows it must move it and make it visible.
    cboAuxiliaries->setVisible(false);

    // A splitter takes its children as panes in the order they are created, so the report tree is
    // on the left and the browser on the right.
    SSSplitter1 = named(new QSplitter(Qt::Horizontal, MainTab), QStringLiteral("SSSplitter1"));
    TreeView1 = named(new QTreeWidget(SSSplitter1), QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);  // report names are not edited
    WebBrowser1 = named(new BrowserView(SSSplitter1), QStringLiteral("WebBrowser1"));
    // Neither pane can be dragged down to nothing, so the tree and the report both stay reachable.
    SSSplitter1->setChildrenCollapsible(false);

    SSSplitter2 = named(new QSplitter(Qt::Horizontal, MainTab), QStringLiteral("SSSplitter2"));
    // An inner vertical splitter stacks the two trees and counts as the single left pane of
    // SSSplitter2.
    SSSplitter2Trees = new QSplitter(Qt::Vertical, SSSplitter2);
    TreeView2 = named(new QTreeWidget(SSSplitter2Trees), QStringLiteral("TreeView2"));
    TreeView3 = named(new QTreeWidget(SSSplitter2Trees), QStringLiteral("TreeView3"));
    for (QTreeWidget* tree : {TreeView2, TreeView3}) tree->setHeaderHidden(true);
    SSSplitter2Pane2 = new QWidget(SSSplitter2);
    // Index 1 is SSSplitter2Pane2, because it was created after the trees. It takes the extra
    // width when the window grows; changing the order of creation would give that width to the
    // trees.
    SSSplitter2->setStretchFactor(1, 3);
    // The three grids and Graph2 lie in this pane without a layout, so a resize of the pane does
    // not arrange them.
    fpWhatIfValues = named(new SpreadGrid(SSSplitter2Pane2), QStringLiteral("fpWhatIfValues"));
    fpSpecifiedValues = named(new SpreadGrid(SSSplitter2Pane2), QStringLiteral("fpSpecifiedValues"));
    fpWIForecasts = named(new SpreadGrid(SSSplitter2Pane2), QStringLiteral("fpWIForecasts"));
    Graph2 = graph(SSSplitter2Pane2, QStringLiteral("Graph2"));
    SSSplitter2->setVisible(false);
    twips::setLeft(*SSSplitter2, -20000);
}

// Every control is created at top 0 here, so only the left edges and sizes are settled; the rows
// have to be spread by a later layout. The panel itself starts parked to the left of the strip.
void frmtamberly::buildPropertiesPanel() {
    fraSeriesProperties = named(new QFrame(MainTab), QStringLiteral("fraSeriesProperties"));
    fraSeriesProperties->setFrameShape(QFrame::StyledPanel);
    design(fraSeriesProperties, -10000, 500, 3600, 4000);
    auto label = [this](const QString& name, const QString& caption, double left, double width) {
        QLabel* l = named(new QLabel(caption, fraSeriesProperties), name);
        design(l, left, 0, width, 300);
        return l;
    };
    auto box = [this](const QString& name) {
        QLineEdit* t = named(new QLineEdit(fraSeriesProperties), name);
        t->setAlignment(Qt::AlignRight);
        // The columns fit together: a label ends at 150 + 1650 = 1800, the box runs from 1850 to
        // 2950, and the arrows fill 2950 to 3250, within the panel's width of 3600.
        design(t, 1850, 0, 1100, 315);
        return t;
    };
    auto upDown = [this](const QString& name, QLineEdit* buddy) {
        UpDown* u = named(new UpDown(fraSeriesProperties), name);
        design(u, 2950, 0, 300, 315);
        // The edit box must exist before its arrows, so each box is created first and passed in as
        // the buddy.
        u->setBuddy(buddy);
        return u;
    };
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Series Properties"), 100, 3400);
    Label1->setAlignment(Qt::AlignCenter);
    // font() gives a copy, so the bold version has to be set back on the label.
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    lblObservations = label(QStringLiteral("lblObservations"), QStringLiteral("Observations:"), 150, 1650);
    txtObservations = box(QStringLiteral("txtObservations"));
    udObservations = upDown(QStringLiteral("udObservations"), txtObservations);
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("Forecasts: "), 150, 1650);
    txtForecasts = box(QStringLiteral("txtForecasts"));
    udForecasts = upDown(QStringLiteral("udForecasts"), txtForecasts);
    lblSeries[0] = label(QStringLiteral("lblSeries(0)"), QStringLiteral("Active Series"), 150, 1650);
    txtSeries = box(QStringLiteral("txtSeries"));
    // The lblSeries indices follow the control names and not the order on the panel. The order of
    // creation is what the Tab key follows by default, so moving these lines changes how the user
    // steps through the boxes.
    lblSeries[2] = label(QStringLiteral("lblSeries(2)"), QStringLiteral("Hidden Series"), 150, 1650);
    txtHiddenColumns = box(QStringLiteral("txtHiddenColumns"));
    lblSeries[1] = label(QStringLiteral("lblSeries(1)"), QStringLiteral("Major Period:"), 150, 1650);
    txtBeginningYear = box(QStringLiteral("txtBeginningYear"));
    lblPeriod[2] = label(QStringLiteral("lblPeriod(2)"), QStringLiteral("Minor Period:"), 150, 1650);
    txtBeginningPeriod = box(QStringLiteral("txtBeginningPeriod"));
    lblSeries[3] = label(QStringLiteral("lblSeries(3)"), QStringLiteral("Frequency:"), 150, 1650);
    txtSeasonality = box(QStringLiteral("txtSeasonality"));
    btnApply = named(new QPushButton(QStringLiteral("Apply"), fraSeriesProperties), QStringLiteral("btnApply"));
    design(btnApply, 250, 0, 1400, 400);
    btnCancel = named(new QPushButton(QStringLiteral("Cancel"), fraSeriesProperties), QStringLiteral("btnCancel"));
    // Cancel ends at 1850 + 1400 = 3250, level with the right edge of the arrows.
    design(btnCancel, 1850, 0, 1400, 400);
}

// Fills the box with a fixed explanation, two lists and five buttons. Only the explanation is
// sized to its content here, and the rest still has to be placed.
void frmtamberly::buildInterventions() {
    fraInterventions = named(new QGroupBox(MainTab), QStringLiteral("fraInterventions"));
    txtInterventions = named(new QPlainTextEdit(fraInterventions), QStringLiteral("txtInterventions"));
    txtInterventions->setReadOnly(true);
    const QStringList explanation{
        QStringLiteral("CONVERT AND/OR COMBINE PULSES TO VARIABLES"),
        QString(),
        QStringLiteral("If you have one or multiple pulse interventions and you know why it happened and"),
        QStringLiteral("you know it is going to happen in the future, you can tell Veltrix when it is going"),
        QStringLiteral("to occur so the forecast will reflect this event."),
        QString(),
        QStringLiteral("Another reason to do this is to reduce the degrees of freedom during the modeling"),
        QStringLiteral("process.  If you have 10 intervention variables that are all for the similar event, you"),
        QStringLiteral("should combine these 10 into 1 variable to get even better results."),
    };
    txtInterventions->setPlainText(explanation.join(QLatin1Char('\n')));
    QFont bold = txtInterventions->font();
    bold.setBold(true);
    txtInterventions->setFont(bold);
    txtInterventions->setBackgroundRole(QPalette::Button);
    QPalette face = txtInterventions->palette();
    // A text edit paints its background with the Base colour. Giving Base the button colour makes
    // the explanation look like part of the box and not like an entry field.
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    txtInterventions->setPalette(face);
    // The box is as large as its lines, so that the whole explanation shows unwrapped.
    txtInterventions->setLineWrapMode(QPlainTextEdit::NoWrap);
    // With the scroll bars off, a line that did not fit would simply be cut, so the size worked
    // out below has to cover the whole text.
    txtInterventions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtInterventions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Measures with the same bold font that was set on the control; the plain font would give too
    // small a width.
    const QFontMetrics metrics(bold);
    int widest = 0;
    for (const QString& line : explanation) widest = std::max(widest, metrics.horizontalAdvance(line));
    // Frame and document margin count on both sides, with 8 pixels to spare: a frame of 1 and a
    // margin of 4 give 2 * 5 + 8 = 18.
    const int margins = 2 * (txtInterventions->frameWidth() + static_cast<int>(txtInterventions->document()->documentMargin())) + 8;
    // Blank entries add no width but do count as lines. The nine entries at a line spacing of 16
    // with margins of 18 make a height of 9 * 16 + 18 = 162.
    txtInterventions->resize(widest + margins, static_cast<int>(explanation.size()) * metrics.lineSpacing() + margins);
    lblDetected = named(new QLabel(QStringLiteral("Detected"), fraInterventions), QStringLiteral("lblDetected"));
    lblSelected = named(new QLabel(QStringLiteral("Selected"), fraInterventions), QStringLiteral("lblSelected"));
    for (QLabel* l : {lblDetected, lblSelected}) {
        design(l, 0, 0, 1500, 300);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 192); border: 1px solid gray;"));
    }
    lstOne = named(new QListWidget(fraInterventions), QStringLiteral("lstOne"));
    lstTwo = named(new QListWidget(fraInterventions), QStringLiteral("lstTwo"));
    // Several entries can be marked with Shift or Ctrl, so one press of a button can deal with a
    // group of pulses.
    for (QListWidget* list : {lstOne, lstTwo}) list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Each entry pairs the address of a member pointer with its caption, and the loop stores the
    // new button through that address. Names are numbered by position, so the entries must stay in
    // the order cmd1 to cmd5.
    const std::pair<QPushButton**, const char*> buttons[] = {
        {&cmd1, "Select >"}, {&cmd2, "< Remove"}, {&cmd3, "OK"}, {&cmd4, "Cancel"}, {&cmd5, "Combine Pulses"}};
    int number = 1;
    for (const auto& [button, caption] : buttons)
        *button = named(new QPushButton(QLatin1String(caption), fraInterventions), QStringLiteral("cmd%1").arg(number++));
}

// Runs last, when the senders exist. Qt answers a null sender with only a warning and no
// connection, so a control created too late would silently ignore its clicks.
void frmtamberly::connectHandlers() {
    // aboutToShow comes before the menu is drawn, so changes the handler makes to the items are
    // seen in the same opening. The Test menu is handled alike.
    connect(mnu_file, &QMenu::aboutToShow, this, &frmtamberly::mnu_file_Click);
    connect(mnu_File_Exit, &QAction::triggered, this, &frmtamberly::mnu_File_Exit_Click);
    connect(mnu_File_Open, &QAction::triggered, this, &frmtamberly::mnu_File_Open_Click);
    connect(mnu_forecast_run, &QAction::triggered, this, &frmtamberly::mnu_forecast_run_Click);
    connectGridEvents();
    connectPropertiesPanel();
    connectViewMenu();
    connectGeneratedSeries();
    connectWhatIf();
    connect(mnu_series_hidecolumns, &QAction::triggered, this, &frmtamberly::mnu_series_hidecolumns_Click);
    connect(mnu_series_restorecolumns, &QAction::triggered, this, &frmtamberly::mnu_series_restorecolumns_Click);
    connect(mnu_series_delete, &QAction::triggered, this, &frmtamberly::mnu_series_delete_Click);
    connect(mnu_series_newoutput, &QAction::triggered, this, &frmtamberly::mnu_series_newoutput_Click);
    connect(mnu_series_restoreoriginaloutput, &QAction::triggered, this,
            &frmtamberly::mnu_series_restoreoriginaloutput_Click);
    connect(mnu_series_information, &QAction::triggered, this, &frmtamberly::mnu_series_information_Click);
    connect(mnu_File_New, &QAction::triggered, this, &frmtamberly::mnu_File_New_Click);
    connect(mnu_file_save, &QAction::triggered, this, &frmtamberly::mnu_file_save_Click);
    connect(mnu_file_saveas, &QAction::triggered, this, &frmtamberly::mnu_file_saveas_Click);
    connect(mnu_File_Stock, &QAction::triggered, this, &frmtamberly::mnu_File_Stock_Click);
    connect(mnu_file_import, &QAction::triggered, this, &frmtamberly::mnu_file_import_Click);
    connect(mnu_file_export, &QAction::triggered, this, &frmtamberly::mnu_file_export_Click);
    connect(mnu_file_print, &QAction::triggered, this, &frmtamberly::mnu_file_print_Click);
    connect(mnu_test_showtab, &QAction::triggered, this, &frmtamberly::mnu_test_showtab_Click);
    connect(mnu_test_hidetab, &QAction::triggered, this, &frmtamberly::ExportExcel);
    connect(test_recon, &QAction::triggered, this, &frmtamberly::test_recon_Click);
    // The index is captured by value, so each item keeps its own number, and 1 is added to match
    // the names Recent(1) to Recent(5).
    for (int i = 0; i < 5; ++i) connect(Recent[i], &QAction::triggered, this, [this, i] { Recent_Click(i + 1); });
    connect(mnu_preferences, &QAction::triggered, this, &frmtamberly::mnu_preferences_Click);
    connect(mnu_test, &QMenu::aboutToShow, this, &frmtamberly::mnu_test_Click);
    connect(mnu_test_showtoolbar, &QAction::triggered, this, &frmtamberly::mnu_test_showtoolbar_Click);
    connect(mnu_test_hidetoolbar, &QAction::triggered, this, &frmtamberly::mnu_test_hidetoolbar_Click);
    connect(mnu_Test_Trigger, &QAction::triggered, this, &frmtamberly::mnu_Test_Trigger_Click);
    connect(mnu_test_Show_Form1, &QAction::triggered, this, &frmtamberly::mnu_test_Show_Form1_Click);
    connect(mnu_test_StartModel, &QAction::triggered, this, &frmtamberly::mnu_test_StartModel_Click);
    // Connects the graph items of the Test menu and greys those without a command.
    connectTestGraphs();
    // Here the index is passed on from 0, unlike the recent files.
    for (int i = 0; i < 2; ++i) connect(idm_help[i], &QAction::triggered, this, [this, i] { idm_help_Click(i); });
    connect(mnu_help_diag, &QAction::triggered, this, &frmtamberly::mnu_help_diag_Click);
    connect(mnu_help_UserGuide, &QAction::triggered, this, &frmtamberly::mnu_help_UserGuide_Click);
    connect(mnu_help_web, &QAction::triggered, this, &frmtamberly::mnu_help_web_Click);
    connect(mnu_help_about, &QAction::triggered, this, &frmtamberly::mnu_help_about_Click);
    connect(MainTab, &TabStrip::Click, this, &frmtamberly::MainTab_Click);
    connectGraphTab();
    // Only a click shows a report; a node chosen with the keys does not.
    connect(TreeView1, &QTreeWidget::itemClicked, this, &frmtamberly::TreeView1_Click);
    // A double click first sends an ordinary click, so TreeView1_Click has already run for the
    // item when this handler is called.
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, &frmtamberly::TreeView1_DblClick);
    // activated is sent when the user picks an entry, even the current one, but not when code sets
    // the index. Code that changes the choice must call the handler itself if it wants the effect.
    connect(cboAuxiliaries, &QComboBox::activated, this, &frmtamberly::cboAuxiliaries_Click);
}

// The window is created at the first request and then reused. MainTab is its parent and destroys
// it.
frmDataPointInfo* frmtamberly::dataPointInfo() {
    if (!dataPointInfo_) dataPointInfo_ = new frmDataPointInfo(MainTab);
    return dataPointInfo_;
}

// Only hides the window, so the next dataPointInfo call returns the same object. The placed flag
// is cleared even if no window was ever made.
void frmtamberly::unloadDataPointInfo() {
    if (dataPointInfo_) dataPointInfo_->hide();
    dataPointInfoPlaced_ = false;
}

// Has to run again whenever the client changes size, since no layout does this work. The toolbar
// keeps to the top and the status bar to the bottom: with a client 442 pixels high and a bar of
// 20, the bar starts at 422. MainTab is not touched here.
void frmtamberly::layoutClient() {
    const int w = client->width(), h = client->height();
    tlbtamberly->setGeometry(0, 0, w, tlbtamberly->height());
    StatusBar1->setGeometry(0, h - StatusBar1->height(), w, StatusBar1->height());
}
