/*
 * Turns the tab strip's size into places for the work areas, by arithmetic alone and without
 * touching a control. stripFrame sizes the strip in the window, and most of the other rules start
 * from a Strip. The data page is a chain: dataGrid, then propertiesPanel, then actualsFrame, then
 * actualsGraph, each fed with the boxes before it. Members a rule doesn't set stay 0.
 */
#include "workbench/tabs/tab_layout.h"

namespace layout {

StripFrame stripFrame(double windowWidth, double windowHeight, std::optional<double> toolbarHeight,
                      std::optional<double> statusBarHeight) {
    // Rounds to a whole number by adding a half and cutting: 255.5 becomes 256. Without a status
    // bar nothing is taken off.
    const double s = statusBarHeight ? static_cast<double>(static_cast<long long>(*statusBarHeight + 0.5)) : 0;
    StripFrame f;
    if (toolbarHeight) {
        f.top = *toolbarHeight + 100;
        f.height = windowHeight - s - 850 - *toolbarHeight;
        f.width = windowWidth - 300;
    } else {
        f.top = 100;
        f.height = windowHeight - s - 1050;
        f.width = windowWidth - 375;
    }
    return f;
}

// With W 10000, H 7000, T 300 and R 2 the page is 9800 wide and 6200 high at top 700, so it ends
// 100 above the strip's bottom.
Box fullPage(const Strip& s) {
    Box b;
    b.width = s.W - 200;
    b.height = s.H - s.band() - 200;
    b.top = s.band() + 100;
    return b;
}

Box dataGrid(const Strip& s, double panelWidth) {
    Box b;
    b.top = s.band() + 100;
    // The 500 is fixed whatever T is, so only rows beyond the first come off. Each further row
    // moves the top down by T and shortens the grid by T, which keeps its bottom in place.
    b.height = s.H - 500 - s.extraRows();
    b.width = (s.W - 100) - (400 + panelWidth);
    return b;
}

// Width is not set here, yet actualsFrame copies the panel's width, so the caller has to fill it
// in between.
Box propertiesPanel(const Box& grid) {
    Box b;
    b.left = grid.left + grid.width + 200;
    b.top = grid.top;
    b.height = 0.494 * grid.height;
    return b;
}

const std::vector<Fraction>& propertiesPanelChildren() {
    static const std::vector<Fraction> children = {
        {"Label1", 0.065, 0.069},           {"udObservations", 0.0976, 0.077},  {"txtObservations", 0.1301, 0.077},
        {"lblObservations", 0.1382, 0.069}, {"udForecasts", 0.2154, 0.077},     {"Label2", 0.2358, 0.069},
        {"txtForecasts", 0.2376, 0.077},    {"txtSeries", 0.3252, 0.077},       {"lblSeries(0)", 0.3415, 0.069},
        {"txtHiddenColumns", 0.4228, 0.077}, {"lblSeries(2)", 0.435, 0.069},    {"txtBeginningYear", 0.5203, 0.077},
        {"lblSeries(1)", 0.5325, 0.069},    {"txtBeginningPeriod", 0.6179, 0.077}, {"lblPeriod(2)", 0.63008, 0.069},
        {"txtSeasonality", 0.7154, 0.077},  {"lblSeries(3)", 0.7317, 0.069},    {"btnApply", 0.8455, 0.1016},
        {"btnCancel", 0.8455, 0.1016},
    };
    return children;
}

Box actualsFrame(const Box& grid, const Box& panel) {
    Box b;
    b.left = grid.left + grid.width + 200;
    // For a grid 6000 high the panel takes 2964, the gap 444.6 and the frame 2371.2: 5779.8
    // together, so the column ends above the grid's bottom.
    b.top = panel.top + panel.height + 0.15 * panel.height;
    b.height = 0.8 * panel.height;
    b.width = panel.width;
    return b;
}

ActualsGraph actualsGraph(const Box& frame, int series, double chooserHeight) {
    ActualsGraph a;
    a.graph.width = frame.width;
    if (series < 2) {
        a.graph.height = frame.height;
        return a;
    }
    // A frame 2400 high with a chooser of 300 gives a graph of 2080 and the chooser at 2100,
    // ending exactly at the frame's bottom.
    a.graph.height = frame.height - (chooserHeight + 20);
    Box chooser;
    chooser.top = a.graph.top + a.graph.height + 20;
    chooser.width = a.graph.width;
    chooser.height = chooserHeight;
    a.chooser = chooser;
    return a;
}

ResultGrid resultGrid(const Strip& s, double comboHeight) {
    ResultGrid r;
    r.grid.width = s.W - 200;
    // T and extraRows() together make band(), so every row of captions is taken off once.
    r.grid.height = s.H - s.T - 200 - s.extraRows();
    r.chooserTop = s.band() + 70;
    r.grid.top = comboHeight + s.band() + 100;
    return r;
}

ModelArea modelArea(const Strip& s) {
    ModelArea m;
    m.frame.width = s.W - 200;
    m.frame.height = s.H - s.band() - 200;
    m.frame.top = s.band() + 50;
    // The browser's place is relative to the frame, and it ends at the frame's lower edge.
    m.browser.top = 50;
    m.browser.height = m.frame.height - 50;
    m.browser.width = m.frame.width - 200;
    return m;
}

GraphArea graphArea(const Strip& s, double comboHeight, std::optional<double> toolbarHeight) {
    GraphArea g;
    g.graph.width = s.W - 225;
    g.controlsTop = s.band() + 70;
    // The toolbar shares its top with the graph controls, and the graph moves down by the
    // toolbar's height instead of the chooser's.
    if (toolbarHeight) {
        g.graph.height = s.H - (200 + comboHeight + *toolbarHeight + s.T) - s.extraRows();
        g.graph.top = *toolbarHeight + s.band() + 100;
        Box bar;
        bar.top = g.controlsTop;
        bar.left = 100;
        bar.width = s.W - 225;
        bar.height = *toolbarHeight;
        g.toolbar = bar;
    } else {
        g.graph.height = s.H - (210 + comboHeight + s.T) - s.extraRows();
        g.graph.top = comboHeight + s.band() + 100;
    }
    return g;
}

const std::vector<FrameFraction>& interventionsChildren() {
    static const std::vector<FrameFraction> children = {
        {"txtInterventions", 0.051, -1, -1, -1},     {"lblDetected", 0.383, -1, 0.219, 0.141},
        {"lblSelected", 0.383, -1, 0.661, 0.141},    {"lstOne", 0.485, 0.469, 0.174, 0.236},
        {"lstTwo", 0.485, 0.469, 0.616, 0.236},      {"cmd5", 0.434, 0.0502, 0.457, 0.118},
        {"cmd1", 0.5393, 0.0502, 0.457, 0.118},      {"cmd2", 0.6446, 0.0502, 0.457, 0.118},
        {"cmd3", 0.75, 0.0502, 0.457, 0.118},        {"cmd4", 0.8553, 0.0502, 0.457, 0.118},
    };
    return children;
}

}  // namespace layout
