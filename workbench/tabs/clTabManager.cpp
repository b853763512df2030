/*
 * Shows, hides and lays out the pages of the main window through references to its controls. A
 * shown page stands at the left margin; a hidden one is made invisible and parked far to the left,
 * so the left edge mostly belongs to show and hide, and resizing leaves it alone. ResizeTabs fits
 * the tab strip to the window first, and most pages then take their boxes from the strip's current
 * measures. The data grid, the properties panel and the actuals graph form a chain in which each
 * is placed from those before it. A control that was never bound raises an error.
 */
#include "workbench/tabs/clTabManager.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>

#include "common/controls/UpDown.h"
#include "common/controls/twips.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/vxmain.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include "common/help/BrowserView.h"
#include "workbench/controls/TabStrip.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/tab_layout.h"

namespace {

// Left edges in twips. The hidden ones lie far outside the window, so a parked control covers
// nothing even if something else makes it visible.
constexpr double kShownLeft = 100;
constexpr double kPanelHiddenLeft = -10000;
constexpr double kAreaHiddenLeft = -20000;
constexpr double kGraphHiddenLeft = -30000;

// A reference the window never bound is a missing object.
template <typename T>
T& bound(T* control) {
    // Raised before the null pointer can be used. ShowGraph catches and reports it; the other
    // methods here let it pass to their caller.
    if (!control) throw forms::RuntimeError(forms::ERR_OBJECT_NOT_SET);
    return *control;
}

void hideAt(QWidget* control, double left) {
    QWidget& w = bound(control);
    // Hidden before it is moved, so the user does not see it jump; showAt does the two steps the
    // other way round for the same reason.
    w.setVisible(false);
    twips::setLeft(w, left);
}

void showAt(QWidget* control, double left) {
    QWidget& w = bound(control);
    twips::setLeft(w, left);
    w.setVisible(true);
}

// Applies only the edges whose flag is set. Most callers pass false for left, because writing it
// would bring a parked page back to the margin or move a shown one.
void place(QWidget& w, const layout::Box& box, bool left, bool top, bool width, bool height) {
    if (left) twips::setLeft(w, box.left);
    if (top) twips::setTop(w, box.top);
    if (width) twips::setWidth(w, box.width);
    if (height) twips::setHeight(w, box.height);
}

// Repainting of a grid is off while it is moved.
class NoRedraw {
public:
    // The destructor turns repainting on again on every way out, including an exception from the
    // layout code. It does not restore an earlier state, so nesting two on one grid would turn
    // repainting on when the inner one ends.
    explicit NoRedraw(SpreadGrid& grid) : grid_(grid) { grid_.setRedraw(false); }
    ~NoRedraw() { grid_.setRedraw(true); }
    // A copy's destructor would turn repainting on while the original still needs it off.
    NoRedraw(const NoRedraw&) = delete;
    NoRedraw& operator=(const NoRedraw&) = delete;

private:
    SpreadGrid& grid_;
};

}  // namespace

void clTabManager::setInterventionsCaption(const QString& caption) { bound(FrameInterventionsRefObj).setTitle(caption); }

// ---------------------------------------------------------------------------
// Show and hide

void clTabManager::ShowGrid() {
    // Sized while still hidden, so the grid appears at its final size at once.
    ResizeGrid();
    showAt(gridRefObj, kShownLeft);
}
void clTabManager::HideGrid() { hideAt(gridRefObj, kAreaHiddenLeft); }

void clTabManager::ShowGridFutureValues() {
    ResizeGridFutureValues();
    showAt(GridFutureValuesRefObj, kShownLeft);
}
void clTabManager::HideGridFutureValues() { hideAt(GridFutureValuesRefObj, kAreaHiddenLeft); }

void clTabManager::ShowGridRetainedData() {
    ResizeGridRetainedData();
    showAt(GridRetainedDataRefObj, kShownLeft);
}
void clTabManager::HideGridRetainedData() { hideAt(GridRetainedDataRefObj, kAreaHiddenLeft); }

// Unlike the data grid, a result grid is not resized on showing; it keeps the size from the last
// resizing.
void clTabManager::showResultGrid(SpreadGrid& grid) {
    showAt(&grid, kShownLeft);
    grid.setDispatch(47, false);
    grid.setDispatch(48, false);
}

void clTabManager::ShowGridForecast() { showResultGrid(bound(GridForecastRefObj)); }
void clTabManager::HideGridForecast() { hideAt(GridForecastRefObj, kAreaHiddenLeft); }
void clTabManager::ShowGridActFit() { showResultGrid(bound(GridActFitRefObj)); }
void clTabManager::HideGridActFit() { hideAt(GridActFitRefObj, kAreaHiddenLeft); }
void clTabManager::ShowGridActFore() { showResultGrid(bound(GridActForeRefObj)); }
void clTabManager::HideGridActFore() { hideAt(GridActForeRefObj, kAreaHiddenLeft); }
void clTabManager::ShowGridPlotForeFV() { showResultGrid(bound(GridPlotForeFVRefObj)); }
void clTabManager::HideGridPlotForeFV() { hideAt(GridPlotForeFVRefObj, kAreaHiddenLeft); }

void clTabManager::ShowModel() {
    QFrame& frame = bound(FrameModelRefObj);
    twips::setLeft(frame, kShownLeft);
    twips::setTop(frame, 400);
    frame.setVisible(true);
}
void clTabManager::HideModel() { hideAt(FrameModelRefObj, kAreaHiddenLeft); }

void clTabManager::ShowInterventions() {
    QGroupBox& frame = bound(FrameInterventionsRefObj);
    frame.setVisible(true);
    twips::setLeft(frame, kShownLeft);
}
void clTabManager::HideFrameInterventions() { hideAt(FrameInterventionsRefObj, kAreaHiddenLeft); }

void clTabManager::ShowReports() {
    QSplitter& reports = bound(bound(formRefObj).SSSplitter1);
    reports.setVisible(true);
    twips::setLeft(reports, kShownLeft);
    // The width and height are set after showing; resizing does not touch the left edge set just
    // before.
    ResizeReports();
}
void clTabManager::HideReports() { hideAt(bound(formRefObj).SSSplitter1, kAreaHiddenLeft); }

void clTabManager::ShowWhatIf() {
    QSplitter& whatIf = bound(bound(formRefObj).SSSplitter2);
    whatIf.setVisible(true);
    twips::setLeft(whatIf, kShownLeft);
    ResizeWhatIf();
}
void clTabManager::HideWhatIf() { hideAt(bound(formRefObj).SSSplitter2, kAreaHiddenLeft); }

void clTabManager::ShowSeriesProperties() {
    // Sets the left edge too, taken from the data grid's present box, so showAt is not needed. The
    // grid must already stand in its place: while it is parked, the panel would be placed from the
    // parked position.
    ResizeSeriesPropertiesFrame();
    bound(bound(formRefObj).fraSeriesProperties).setVisible(true);
}
void clTabManager::HideSeriesProperties() { hideAt(bound(formRefObj).fraSeriesProperties, kPanelHiddenLeft); }

void clTabManager::ShowActualsGraph() {
    // Placed from the boxes of the data grid and the properties panel, so both must be in position
    // before this call. The graph inside is shown separately because a child hidden on its own
    // stays hidden when its frame appears.
    ResizeActualsGraphFrame();
    frmtamberly& form = bound(formRefObj);
    bound(form.FraActualsGraph).setVisible(true);
    bound(form.Graph3).setVisible(true);
}
void clTabManager::HideActualsGraph() { hideAt(bound(formRefObj).FraActualsGraph, kPanelHiddenLeft); }

void clTabManager::ShowTabs() {
    // Checks the strip's reference as well, which is why it can be used directly two lines below.
    // The data grid always comes up with the strip.
    twips::setLeft(bound(tabRefObj), kShownLeft);
    ShowGrid();
    tabRefObj->setVisible(true);
}
void clTabManager::HideTabs() {
    hideAt(tabRefObj, kAreaHiddenLeft);
    HideGrid();
}

// Covers both forms of the graph page, the plain graph and the adjustable one with its two
// buttons, so no caller needs to know which was showing.
void clTabManager::HideGraph() {
    frmtamberly& form = bound(formRefObj);
    for (QWidget* control : std::initializer_list<QWidget*>{CtrlGraphRefObj, form.Graph4, form.Graph5, form.Combo1,
                                                            form.RestoreOrgFcsts, form.SaveChanges})
        hideAt(control, kGraphHiddenLeft);
}

void clTabManager::ShowGraph() {
    MainModule& m = vxmain();
    m.setContext(QStringLiteral("clTabManager"), QStringLiteral("ShowGraph"));
    Trace(m.sModuleName, m.sProcName, QStringLiteral("Entering ShowGraph"));
    try {
        frmtamberly& form = bound(formRefObj);
        showAt(form.Combo1, 240);
        // The chooser's text decides which of the two graphs appears. The other one is not hidden
        // here, so HideGraph has to run first when the choice has changed.
        if (form.Combo1->currentText() == QLatin1String("Adjustable Forecasts")) {
            showAt(form.Graph4, kShownLeft);
            // The buttons keep their places unless the chooser, sized to its
            // text in this font, reaches into them.
            const auto rightOf = [](const QWidget& w) { return twips::left(w) + twips::width(w) + 60; };
            // With the chooser at 240 and 2600 wide, its right side is 240 + 2600 + 60 = 2900,
            // past 2760, so the button moves to 2900. It must be placed before the next one, whose
            // position is measured from it.
            showAt(form.SaveChanges, std::max(2760.0, rightOf(*form.Combo1)));
            showAt(form.RestoreOrgFcsts, std::max(5280.0, rightOf(*form.SaveChanges)));
        } else {
            showAt(CtrlGraphRefObj, kShownLeft);
        }
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
        // The error goes no further than this method, so the flag is what tells the rest of the
        // program about it.
        m.bExit = true;
        return;
    }
    Trace(m.sModuleName, m.sProcName, QStringLiteral("Exiting ShowGraph"));
}

// Leaves the tab strip alone and clears the pages under it, so that a caller can show just the
// ones it wants. An unbound control raises its error midway, and the pages after it in the list
// are then not hidden.
void clTabManager::Hideall() {
    HideReports();
    HideGridFutureValues();
    HideGraph();
    HideGrid();
    HideSeriesProperties();
    HideActualsGraph();
    HideFrameInterventions();
    HideGridActFit();
    HideGridActFore();
    HideGridForecast();
    HideGridRetainedData();
    HideModel();
    HideGridPlotForeFV();
    HideWhatIf();
}

void clTabManager::EnableTab(const QString& tabname, bool bEnable) {
    MainModule& m = vxmain();
    m.setContext(QStringLiteral("cTabManager"), QStringLiteral("EnableTab"));
    Trace(m.sModuleName, m.sProcName, QStringLiteral("entering enabletab"));
    TabStrip& tabs = bound(tabRefObj);
    // Only the first tab with the caption is changed, and a caption that matches none changes
    // nothing. Enabled and visible go together, so a disabled tab disappears from the strip
    // instead of turning grey.
    for (int i = 0; i < tabs.Tabs(); ++i) {
        if (tabs.TabCaption(i) != tabname) continue;
        Trace(m.sModuleName, m.sProcName, QStringLiteral("making tab enabled"));
        tabs.setTabEnabled(i, bEnable);
        Trace(m.sModuleName, m.sProcName, QStringLiteral("making tab visible"));
        tabs.setTabVisible(i, bEnable);
        break;
    }
    Trace(m.sModuleName, m.sProcName, QStringLiteral("exiting enabletab"));
}

// ---------------------------------------------------------------------------
// Layout

layout::Strip clTabManager::strip() const {
    // Measured anew on each call, so the layout follows the strip as it stands. ResizeTabs must
    // therefore set the strip's size before it resizes any page.
    const TabStrip& tabs = bound(tabRefObj);
    return layout::Strip{twips::width(tabs), twips::height(tabs), tabs.TabHeight(), tabs.Rows()};
}

void clTabManager::ResizeTabs() {
    frmtamberly& form = bound(formRefObj);
    // The outer frame, title bar and borders included, in pixels; it is converted to twips before
    // the layout sees it.
    const QRect window = form.frameGeometry();
    // isHidden is true only for a bar hidden in its own right. A visibility test would also leave
    // the bar out while the window itself is not yet on screen. An empty optional tells the layout
    // that there is no bar.
    const std::optional<double> toolbar =
        form.tlbtamberly->isHidden() ? std::nullopt : std::optional<double>(twips::height(*form.tlbtamberly));
    const std::optional<double> status =
        form.StatusBar1->isHidden() ? std::nullopt : std::optional<double>(twips::height(*form.StatusBar1));
    const layout::StripFrame frame =
        layout::stripFrame(twips::fromPixels(window.width()), twips::fromPixels(window.height()), toolbar, status);
    TabStrip& tabs = bound(tabRefObj);
    twips::setTop(tabs, frame.top);
    twips::setHeight(tabs, frame.height);
    twips::setWidth(tabs, frame.width);

    // The first three keep this order: the properties panel reads the grid's new box, and the
    // actuals graph reads both. Reversed, they would be laid out from the sizes before the resize.
    ResizeGrid();
    ResizeSeriesPropertiesFrame();
    ResizeActualsGraphFrame();
    ResizeFrameInterventions();
    ResizeGraph();
    ResizeGridFutureValues();
    ResizeGridActFit();
    ResizeGridActFore();
    ResizeGridForecast();
    ResizeGridRetainedData();
    ResizeModel();
    ResizeReports();
    ResizeWhatIf();
    ResizeGridPlotForeFV();
}

void clTabManager::resizeFullPage(QWidget& area) { place(area, layout::fullPage(strip()), false, true, true, true); }

void clTabManager::ResizeGrid() {
    SpreadGrid& grid = bound(gridRefObj);
    NoRedraw quiet(grid);
    // The grid's box depends on the panel's width, while the panel's other edges depend on the
    // grid. This is no circle, because resizing the panel never changes its width.
    const layout::Box box = layout::dataGrid(strip(), twips::width(bound(bound(formRefObj).fraSeriesProperties)));
    place(grid, box, false, true, true, true);
}

void clTabManager::ResizeSeriesPropertiesFrame() {
    SpreadGrid& grid = bound(gridRefObj);
    QFrame& panel = bound(bound(formRefObj).fraSeriesProperties);
    const layout::Box gridBox{twips::left(grid), twips::top(grid), twips::width(grid), twips::height(grid)};
    place(panel, layout::propertiesPanel(gridBox), true, true, false, true);
    // Read after the panel has its new height, since the children are placed as fractions of it: a
    // top of 0.25 in a panel 4000 high becomes 1000.
    const double fh = twips::height(panel);
    for (const layout::Fraction& child : layout::propertiesPanelChildren()) {
        QWidget& control = bound(panel.findChild<QWidget*>(QLatin1String(child.control)));
        twips::setTop(control, child.top * fh);
        twips::setHeight(control, child.height * fh);
    }
    // An up-down control stands beside its box, as its buddy.
    frmtamberly& form = bound(formRefObj);
    // Done after the loop, which may have moved the text boxes. Row and height are copied from the
    // box in pixels, while the up-down control keeps its own column and width.
    for (const auto& [upDown, box] : {std::pair<QWidget*, QWidget*>{form.udObservations, form.txtObservations},
                                      std::pair<QWidget*, QWidget*>{form.udForecasts, form.txtForecasts}})
        upDown->setGeometry(upDown->x(), box->y(), upDown->width(), box->height());
}

void clTabManager::ResizeActualsGraphFrame() {
    frmtamberly& form = bound(formRefObj);
    SpreadGrid& grid = bound(gridRefObj);
    QFrame& panel = bound(form.fraSeriesProperties);
    QFrame& frame = bound(form.FraActualsGraph);
    const layout::Box gridBox{twips::left(grid), twips::top(grid), twips::width(grid), twips::height(grid)};
    const layout::Box panelBox{twips::left(panel), twips::top(panel), twips::width(panel), twips::height(panel)};
    place(frame, layout::actualsFrame(gridBox, panelBox), true, true, true, true);
    GraphControl& graph = bound(form.Graph3);
    QComboBox& chooser = bound(form.cboActualsGraph);
    // The origin is 0, 0 because the graph and the chooser are positioned relative to the frame
    // that holds them.
    const layout::Box frameBox{0, 0, twips::width(frame), twips::height(frame)};
    const layout::ActualsGraph quick =
        layout::actualsGraph(frameBox, vxmain().objSeriesProperties().NumberOfSeries(), twips::height(chooser));
    place(graph, quick.graph, true, true, true, true);
    // The layout gives a place for the chooser only in some cases; otherwise it stays where it
    // was. Its height is not set, having been an input to the layout.
    if (quick.chooser) place(chooser, *quick.chooser, true, true, true, false);
}

void clTabManager::ResizeFrameInterventions() {
    QGroupBox& frame = bound(FrameInterventionsRefObj);
    resizeFullPage(frame);
    // Read after the frame has been resized, because the fractions below apply to its new size.
    const double fh = twips::height(frame), fw = twips::width(frame);
    for (const layout::FrameFraction& child : layout::interventionsChildren()) {
        QWidget& control = bound(frame.findChild<QWidget*>(QLatin1String(child.control)));
        twips::setTop(control, child.top * fh);
        // A negative height or width in the layout table means that the control keeps its own.
        if (child.height >= 0) twips::setHeight(control, child.height * fh);
        // A negative left centres the control: one 3000 wide in a frame of 9000 goes to (9000 -
        // 3000) / 2 = 3000.
        twips::setLeft(control, child.left >= 0 ? child.left * fw : (fw - twips::width(control)) / 2);
        if (child.width >= 0) twips::setWidth(control, child.width * fw);
    }
}

void clTabManager::ResizeGraph() {
    frmtamberly& form = bound(formRefObj);
    GraphControl& graph = bound(CtrlGraphRefObj);
    QToolBar& toolbar = bound(form.gphToolbar);
    // Whether the toolbar takes room depends on its being enabled, not visible. While it is
    // disabled the layout gets no height for it.
    const std::optional<double> toolbarHeight =
        toolbar.isEnabled() ? std::optional<double>(twips::height(toolbar)) : std::nullopt;
    const layout::GraphArea area = layout::graphArea(strip(), twips::height(bound(form.Combo1)), toolbarHeight);
    // The adjustable-forecasts graph takes the main graph's place when it shows.
    for (GraphControl* shown : {&graph, form.Graph4}) place(bound(shown), area.graph, false, true, true, true);
    // Only the top is set; the left edges are chosen in ShowGraph and HideGraph.
    for (QWidget* control : std::initializer_list<QWidget*>{form.Combo1, form.RestoreOrgFcsts, form.SaveChanges})
        twips::setTop(bound(control), area.controlsTop);
    if (area.toolbar) place(toolbar, *area.toolbar, true, true, true, false);
}

void clTabManager::ResizeGridFutureValues() {
    SpreadGrid& grid = bound(GridFutureValuesRefObj);
    NoRedraw quiet(grid);
    resizeFullPage(grid);
}

void clTabManager::ResizeGridRetainedData() {
    SpreadGrid& grid = bound(GridRetainedDataRefObj);
    NoRedraw quiet(grid);
    resizeFullPage(grid);
}

// Shared by the four result grids, which have the same box and one chooser between them. Each call
// places the chooser again at the same spot, so the order of the four calls does not matter.
void clTabManager::resizeResultGrid(SpreadGrid& grid) {
    NoRedraw quiet(grid);
    frmtamberly& form = bound(formRefObj);
    const layout::ResultGrid r = layout::resultGrid(strip(), twips::height(bound(form.Combo1)));
    place(grid, r.grid, false, true, true, true);
    // The chooser stands above the grid it chooses, at the grid's left.
    twips::setLeft(bound(form.cboAuxiliaries), kShownLeft);
    twips::setTop(bound(form.cboAuxiliaries), r.chooserTop);
    // Brought to the front so that a sibling widget does not cover it.
    form.cboAuxiliaries->raise();
}

void clTabManager::ResizeGridActFit() { resizeResultGrid(bound(GridActFitRefObj)); }
void clTabManager::ResizeGridActFore() { resizeResultGrid(bound(GridActForeRefObj)); }
void clTabManager::ResizeGridForecast() { resizeResultGrid(bound(GridForecastRefObj)); }
void clTabManager::ResizeGridPlotForeFV() { resizeResultGrid(bound(GridPlotForeFVRefObj)); }

void clTabManager::ResizeModel() {
    const layout::ModelArea m = layout::modelArea(strip());
    place(bound(FrameModelRefObj), m.frame, false, true, true, true);
    // The browser's box comes from the same layout result as the frame's, so both must be applied
    // together to stay matched.
    place(bound(ModelRefObj), m.browser, false, true, true, true);
}

void clTabManager::ResizeReports() { resizeFullPage(bound(bound(formRefObj).SSSplitter1)); }

void clTabManager::ResizeWhatIf() {
    frmtamberly& form = bound(formRefObj);
    QSplitter& whatIf = bound(form.SSSplitter2);
    resizeFullPage(whatIf);
    QSplitter& trees = bound(form.SSSplitter2Trees);
    // Taken after the outer splitter has its new size. For a pane 600 pixels high each tree is
    // asked to take 300.
    const int pane2 = bound(form.SSSplitter2Pane2).height();
    trees.setSizes({pane2 / 2, pane2 / 2});
    // The graph is given the pane's size explicitly, after the trees have been divided.
    bound(form.Graph2).resize(form.SSSplitter2Pane2->size());
}
