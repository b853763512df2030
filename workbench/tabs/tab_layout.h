// The layout rules of the main window's work areas, in twips, as pure
// functions of the tab strip's size: W and H its width and height, T the
// height of one row of tab captions, R the rows of captions. The areas stand
// under every row of captions: where one row is taken (T), the R rows are
// (T x R), so a second row of tabs is never covered.
#pragma once

#include <optional>
#include <vector>

namespace layout {

struct Strip {
    double W = 0, H = 0, T = 0;
    int R = 1;
    double band() const { return T * R; }         // the rows of captions
    double extraRows() const { return T * (R - 1); }  // rows beyond the first
};

// A place; a rule sets only some of its members.
struct Box {
    double left = 0, top = 0, width = 0, height = 0;
};

// The tab strip in the window: under the main toolbar when it shows (its
// height given), above the status bar when that shows.
struct StripFrame {
    double top = 0, height = 0, width = 0;
};
StripFrame stripFrame(double windowWidth, double windowHeight, std::optional<double> toolbarHeight,
                      std::optional<double> statusBarHeight);

// A full page under the captions: width, height and top.
Box fullPage(const Strip& s);

// The historical data grid beside the properties panel: top, height, width.
Box dataGrid(const Strip& s, double panelWidth);

// The properties panel right of the grid: left, top, height.
Box propertiesPanel(const Box& grid);

// The panel's children: top and height as fractions of its height.
struct Fraction {
    const char* control;
    double top, height;
};
const std::vector<Fraction>& propertiesPanelChildren();

// The quick graph's frame under the panel: left, top, height, width.
Box actualsFrame(const Box& grid, const Box& panel);

// The quick graph in its frame and, with two or more series, the series
// chooser under it (chooser's height given).
struct ActualsGraph {
    Box graph;
    std::optional<Box> chooser;
};
ActualsGraph actualsGraph(const Box& frame, int series, double chooserHeight);

// A result grid and the auxiliaries chooser above it (graph chooser's height given).
struct ResultGrid {
    double chooserTop = 0;
    Box grid;  // top, width, height
};
ResultGrid resultGrid(const Strip& s, double comboHeight);

// The model frame and its browser.
struct ModelArea {
    Box frame;    // top, width, height
    Box browser;  // top, width, height
};
ModelArea modelArea(const Strip& s);

// The graph, the row of graph controls above it and, while the graph
// toolbar is enabled (its height given), the toolbar.
struct GraphArea {
    Box graph;              // top, width, height
    double controlsTop = 0; // graph chooser and the adjustable-forecast buttons
    std::optional<Box> toolbar;
};
GraphArea graphArea(const Strip& s, double comboHeight, std::optional<double> toolbarHeight);

// The interventions frame's children: fractions of the frame's height
// (top, height) and width (left, width); a negative fraction keeps the
// control's own value, a text box is centred.
struct FrameFraction {
    const char* control;
    double top, height, left, width;
};
const std::vector<FrameFraction>& interventionsChildren();

}  // namespace layout
